// A block copied from a spreadsheet and pasted into the worksheet's grid:
// it fills the grid from the current cell, or is refused whole with a
// warning naming the value and the grid unchanged; a single value is still
// pasted into the cell being edited.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

#include "numeric_key_filter.h"
#include "summary_grid.h"
#include "ui_test_support.h"

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;
using Rows = std::vector<std::vector<QString>>;

class GridPasteTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        Start();
        TypeK(QStringLiteral("3"));
        Settle();
        messages.Clear();
    }
    // The editor of cell (column, row), focused.
    QLineEdit* EditCell(int column, int row) {
        Grid()->focusGridCell(column, row);
        Settle();
        return Grid()->activeEditor();
    }
    void PasteInto(int column, int row, const QString& text) {
        QLineEdit* editor = EditCell(column, row);
        ASSERT_NE(editor, nullptr);
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(editor, QKeySequence::Paste);
        Settle();
    }
    Rows Cells() const {
        Grid()->commitEditor();
        Rows rows;
        for (int r = 0; r < 5; ++r) {
            std::vector<QString> row;
            for (int c = 1; c <= 4; ++c) row.push_back(Grid()->cell(c, r));
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(GridPasteTest, ABlockFillsTheGridFromTheCurrentCell) {
    PasteInto(1, 0, QStringLiteral("Memory\t50\t10\t31\r\nAge\t45\t16\t62\r\n"));
    EXPECT_TRUE(messages.entries.empty());
    // A comma may separate thousands or stand for the decimal point: the
    // block is refused, naming the cell and why (it was taken as 13.5).
    PasteInto(2, 2, QStringLiteral("13,5\t3\n48\t9.5\n"));
    ASSERT_FALSE(messages.entries.empty());
    EXPECT_NE(messages.Texts().back().find("\"13,5\" for Var No.3, Mean: a comma may be a "
                                           "thousands separator or a decimal comma"),
              std::string::npos)
        << messages.Texts().back();
    EXPECT_EQ(Cells()[2], (std::vector<QString>{"Predictor 2", "", "", ""}));
    messages.Clear();
    // Means and SDs of the last two variables.
    PasteInto(2, 2, QStringLiteral("13.5\t3\n48\t9.5\n"));
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(Cells(), (Rows{{"Memory", "50", "10", "31"},
                             {"Age", "45", "16", "62"},
                             {"Predictor 2", "13.5", "3", ""},
                             {"Predictor 3", "48", "9.5", ""},
                             {"Predictor 4", "", "", ""}}));
    // The cell being edited shows its new text.
    ASSERT_NE(Grid()->activeEditor(), nullptr);
    EXPECT_EQ(Grid()->activeEditor()->text(), "13.5");

    // One value is pasted into the cell as before, at the cursor.
    QLineEdit* editor = EditCell(4, 2);
    ASSERT_NE(editor, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("16\n"));
    QTest::keySequence(editor, QKeySequence::Paste);
    Settle();
    EXPECT_EQ(Cells()[2][3], "16");
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(GridPasteTest, ABlockWithARefusedValueIsRefusedWhole) {
    Grid()->setCell(2, 1, QStringLiteral("45"));
    const Rows before = Cells();
    const std::string head = "The pasted block was not entered; the grid is unchanged.\r";
    const struct {
        int column;
        int row;
        const char* text;
        std::string problem;
    } cases[] = {
        {2, 0, "50\t10\n45\t1b", "\"1b\" for Var No.2, SD: Enter numeric data only."},
        {4, 1, "62\n1234567",
         "\"1234567\" for Var No.3, Case's Score: Maximum length of input "
         "is 6 characters."},
        {1, 2, "Education\nVocabulary size\n",
         "\"Vocabulary size\" for Var No.4, Variable Name: a name may hold at most 12 "
         "characters."},
        {2, 2, "1\n2\n3",
         "The block holds 3 rows, but from Var No.3 on the grid has 2 rows. Raise the number of "
         "predictor variables first."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PasteInto(c.column, c.row, QString::fromUtf8(c.text));
        EXPECT_EQ(messages.entries,
                  (std::vector<Entry>{{Kind::Beep, {}}, {Kind::Warning, head + c.problem}}));
        EXPECT_EQ(Cells(), before);
        // Editing goes on in the same cell.
        EXPECT_EQ(Grid()->currentRow(), c.row);
        EXPECT_EQ(Grid()->currentColumn(), c.column);
        messages.Clear();
    }
}

// Opens the context menu of a field and chooses its Paste; the menu is
// closed in any case, so that no test can hang in its loop. True when
// Paste was found and chosen.
bool PasteFromContextMenu(QLineEdit* field) {
    bool pasted = false;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        if (QAction* paste = NumericKeys::pasteAction(menu)) {
            pasted = true;
            paste->trigger();
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            field->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(field, &event);
    Settle();
    return pasted;
}

TEST_F(GridPasteTest, TheContextMenusPasteIsCheckedToo) {
    // A block through a cell editor's menu.
    QLineEdit* editor = EditCell(2, 0);
    ASSERT_NE(editor, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("50\t10\t31\n45\t16\t62\n"));
    EXPECT_TRUE(PasteFromContextMenu(editor));
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(Cells()[0], (std::vector<QString>{"Criterion", "50", "10", "31"}));
    EXPECT_EQ(Cells()[1], (std::vector<QString>{"Predictor 1", "45", "16", "62"}));

    // A single value through the N box's menu meets the key rules.
    QLineEdit* n = Box(2);
    n->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("4a"));
    EXPECT_TRUE(PasteFromContextMenu(n));
    EXPECT_EQ(n->text(), "");
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{Kind::Beep, {}},
                                  {Kind::Warning, "INPUT ERROR\r\rEnter numeric data only."}}));
}

// One name pasted into a name cell by Ctrl+V, the editor's menu or a drop:
// the line break of a copied cell is dropped (it went into the name, and
// the data file the next run saved held an extra line); a control
// character or a name longer than a saved file can hold is refused, the
// cell as it was.
TEST_F(GridPasteTest, ASingleNameIsTidiedOrRefusedByEveryRoute) {
    const std::vector<std::pair<const char*, std::function<void(QLineEdit*, const QString&)>>>
        routes = {
            {"Ctrl+V",
             [&](QLineEdit* editor, const QString& text) {
                 QGuiApplication::clipboard()->setText(text);
                 QTest::keySequence(editor, QKeySequence::Paste);
                 Settle();
             }},
            {"menu",
             [&](QLineEdit* editor, const QString& text) {
                 QGuiApplication::clipboard()->setText(text);
                 EXPECT_TRUE(PasteFromContextMenu(editor));
             }},
            {"drop",
             [&](QLineEdit* editor, const QString& text) {
                 QMimeData data;
                 data.setText(text);
                 const QPointF at(editor->width() / 2.0, editor->height() / 2.0);
                 QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                                       Qt::NoModifier);
                 QApplication::sendEvent(editor, &enter);
                 QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                 QApplication::sendEvent(editor, &drop);
                 Settle();
             }},
        };
    for (const auto& [route, paste] : routes) {
        SCOPED_TRACE(route);
        Grid()->setCell(1, 1, QString());  // a drop inserts where it lands
        QLineEdit* editor = EditCell(1, 1);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        paste(editor, QStringLiteral("Memory\r\n"));
        EXPECT_TRUE(messages.entries.empty());
        EXPECT_EQ(Cells()[1][0], "Memory");

        for (const QString& refused :
             {QStringLiteral("a\x1B[2Jb"), QString(321, QLatin1Char('n'))}) {
            editor = EditCell(1, 1);
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            paste(editor, refused);
            ASSERT_EQ(messages.entries.size(), 2u);
            EXPECT_EQ(messages.entries[0].kind, Kind::Beep);
            EXPECT_EQ(messages.entries[1].text.rfind("The pasted name was not entered.", 0), 0u)
                << messages.entries[1].text;
            EXPECT_EQ(Cells()[1][0], "Memory");
            messages.Clear();
        }
    }
}

}  // namespace
