// What a screen reader meets on every form: a walk over each window's
// widgets through Qt's accessibility interfaces (as AT-SPI or UI
// Automation reads them) that fails on any input without a name, and the
// names that say what a cell holds: "Mean of Age", "Case's score on
// Memory", "Correlation of Memory with Age".

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <string>
#include <vector>

#include "correlation_matrix_form.h"
#include "matrix_cell.h"
#include "summary_grid.h"
#include "ui_test_support.h"

namespace {

QString AccessibleText(QObject* object, QAccessible::Text kind) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face != nullptr ? face->text(kind) : QString();
}

QString NameOf(QObject* object) {
    return AccessibleText(object, QAccessible::Name);
}

bool IsInput(QWidget* widget) {
    return qobject_cast<QLineEdit*>(widget) != nullptr ||
           qobject_cast<QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<QTextEdit*>(widget) != nullptr ||
           qobject_cast<QAbstractButton*>(widget) != nullptr ||
           qobject_cast<QComboBox*>(widget) != nullptr ||
           qobject_cast<QAbstractSpinBox*>(widget) != nullptr;
}

// Every shown input of window without an accessible name, and every shown
// cell of its tables without one (or named only by its text), as
// "objectName" or "objectName(column,row)".
std::vector<std::string> UnnamedInputs(QWidget* window) {
    std::vector<std::string> unnamed;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window)) continue;
        if (IsInput(widget) && NameOf(widget).trimmed().isEmpty())
            unnamed.push_back(widget->objectName().toStdString());
        auto* table = qobject_cast<QTableWidget*>(widget);
        if (table == nullptr) continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(table);
        QAccessibleTableInterface* cells = face != nullptr ? face->tableInterface() : nullptr;
        if (cells == nullptr) {
            unnamed.push_back(table->objectName().toStdString() + " (no table interface)");
            continue;
        }
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c) {
                QAccessibleInterface* cell = cells->cellAt(r, c);
                const QString name = cell != nullptr ? cell->text(QAccessible::Name) : QString();
                const QString value = table->item(r, c) ? table->item(r, c)->text() : QString();
                if (name.trimmed().isEmpty() || name == value)
                    unnamed.push_back(QStringLiteral("%1(%2,%3)")
                                          .arg(table->objectName())
                                          .arg(c)
                                          .arg(r)
                                          .toStdString());
            }
    }
    return unnamed;
}

// The name of grid's cell (column, row) and of its column's header, as the
// table interface gives them.
struct CellNames {
    QString cell;
    QString header;
    QString description;
};

CellNames GridCellNames(QTableWidget* grid, int column, int row) {
    CellNames names;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QAccessibleTableInterface* cells = table != nullptr ? table->tableInterface() : nullptr;
    if (cells == nullptr) return names;
    QAccessibleInterface* cell = cells->cellAt(row, column);
    if (cell == nullptr) return names;
    names.cell = cell->text(QAccessible::Name);
    names.description = cell->text(QAccessible::Description);
    names.header = cells->columnDescription(column);
    return names;
}

class AccessibilityTest : public DesktopTest {};

TEST_F(AccessibilityTest, EveryInputOfEveryFormHasAName) {
    Start();
    FillExample();
    EXPECT_EQ(UnnamedInputs(worksheet.get()), std::vector<std::string>{})
        << "summary-statistics page";
    // The boxes are named by their labels, which are their buddies.
    for (int n : {1, 2}) {
        EXPECT_EQ(Find<QLabel>(QStringLiteral("Label%1").arg(n).toLatin1().constData())->buddy(),
                  Box(n));
        EXPECT_TRUE(NameOf(Box(n)).startsWith(n == 1 ? "Number of predictor" : "Sample size"))
            << NameOf(Box(n)).toStdString();
    }
    EXPECT_EQ(NameOf(Find<QPlainTextEdit>("memoComments")), "User's Notes");
    EXPECT_EQ(NameOf(Find<QPlainTextEdit>("DescripFld")), "Description");

    // Cells by their column and variable; the columns by their headings.
    const struct {
        int column;
        int row;
        const char* name;
        const char* header;
    } cells[] = {
        {1, 0, "Name of variable 1", "Variable Name"},
        {2, 1, "Mean of Age", "Mean"},
        {3, 2, "SD of Education", "SD"},
        {4, 0, "Case's score on Memory", "Case's Score"},
        {0, 3, "Var No. 4", "Var No."},
    };
    for (const auto& expected : cells) {
        const CellNames names = GridCellNames(Grid(), expected.column, expected.row);
        EXPECT_EQ(names.cell, expected.name);
        EXPECT_EQ(names.header, expected.header);
    }
    // A renamed variable renames its cells, and the open editor says where
    // the typing goes.
    Grid()->setCell(1, 1, QStringLiteral("Years"));
    EXPECT_EQ(GridCellNames(Grid(), 2, 1).cell, "Mean of Years");
    Grid()->focusGridCell(4, 2);
    Settle();
    ASSERT_NE(Grid()->activeEditor(), nullptr);
    EXPECT_EQ(NameOf(Grid()->activeEditor()), "Case's score on Education");
    Grid()->setCell(1, 1, QStringLiteral("Age"));

    // The matrix form: each cell by its pair.
    bool shown = false;
    OnMatrixForm(
        [&](SqMatFrm& form) {
            EXPECT_EQ(UnnamedInputs(&form), std::vector<std::string>{}) << "matrix form";
            EXPECT_EQ(NameOf(form.cell(1, 2)), "Correlation of Memory with Age");
            EXPECT_EQ(NameOf(form.cell(2, 4)), "Correlation of Age with Vocabulary");
            EXPECT_EQ(NameOf(form.cell(3, 3)), "Correlation of Education with Education");
            TypeCells(form, kExampleCorrelations);
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("CloseBtn")),
                              Qt::LeftButton);
        },
        &shown);
    Compute();
    ASSERT_TRUE(shown);

    // The viewer: its text area, and the figures in words with the
    // report's numbers.
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_EQ(UnnamedInputs(viewer.get()), std::vector<std::string>{}) << "results viewer";
    auto* results = viewer->findChild<QPlainTextEdit*>(QStringLiteral("memoResults"));
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(NameOf(results), "Results");
    const QString figures = AccessibleText(results, QAccessible::Description);
    EXPECT_TRUE(figures.contains("Figure")) << figures.toStdString();
    EXPECT_TRUE(figures.contains("Memory")) << figures.toStdString();
}

TEST_F(AccessibilityTest, EquationPageNamesItsInputsAndSaysTheCoefficientsAreUnstandardized) {
    Start();
    auto* page = worksheet->findChild<QAction*>(QStringLiteral("actEquationPage"));
    ASSERT_NE(page, nullptr);
    page->trigger();
    Settle();
    EXPECT_EQ(UnnamedInputs(worksheet.get()), std::vector<std::string>{})
        << "published-equation page";
    const struct {
        const char* box;
        const char* name;
    } boxes[] = {
        {"txtIntercept", "Intercept (alpha)"},
        {"txtStandardError", "Standard error of estimate"},
        {"txtRSquared", "R Squared"},
    };
    for (const auto& expected : boxes) {
        auto* box = Find<QLineEdit>(expected.box);
        EXPECT_EQ(NameOf(box), expected.name);
        auto* label = Find<QLabel>(("lbl" + std::string(expected.box + 3)).c_str());
        EXPECT_EQ(label->buddy(), box);
    }
    EXPECT_EQ(NameOf(Find<QPlainTextEdit>("memoEquationComments")), "User's Notes");

    auto* grid = Find<SummaryGrid>("grdEquation");
    grid->setCell(1, 1, QStringLiteral("Age"));
    const CellNames coefficient = GridCellNames(grid, 2, 1);
    EXPECT_EQ(coefficient.cell, "b (unstd.) of Age");
    EXPECT_EQ(coefficient.header, "b (unstd.)");
    EXPECT_TRUE(coefficient.description.startsWith("Unstandardized regression coefficient (b)"))
        << coefficient.description.toStdString();
    // The heading's tooltip says the same; the criterion's fixed cells say
    // they take no entry.
    EXPECT_EQ(Find<QLabel>("lblEquationCol2")->toolTip(), coefficient.description);
    EXPECT_EQ(GridCellNames(grid, 2, 0).description, "This cell takes no entry.");
}

}  // namespace
