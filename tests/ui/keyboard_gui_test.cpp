// The forms by keyboard: Tab reaches every control in reading order and
// leaves the grid at its ends; Enter presses the focused button and the
// focus is drawn.

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

#include "correlation_matrix_form.h"
#include "matrix_cell.h"
#include "summary_grid.h"
#include "ui_test_support.h"

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;

// Presses Tab (or Shift+Tab) where the focus is, as the keyboard would.
void PressTab(bool backwards = false) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    if (backwards)
        QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(focused, Qt::Key_Tab);
    Settle();
}

// The focus is drawn: the style is told the button has the focus and that
// the focus came by keyboard, so the focus frame is painted.
void ExpectFocusDrawn(QPushButton* button) {
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->hasFocus()) << button->objectName().toStdString();
    QStyleOptionButton option;
    option.initFrom(button);
    EXPECT_TRUE(option.state & QStyle::State_HasFocus) << button->objectName().toStdString();
    EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange)
        << button->objectName().toStdString() << ": the focus frame is not drawn";
}

class KeyboardTest : public DesktopTest {
protected:
    // The focused control: its name, or "grid(column,row)" for a grid cell.
    QString FocusName() const {
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr) return QStringLiteral("(none)");
        if (focused == Grid() || Grid()->isAncestorOf(focused))
            return QStringLiteral("grid(%1,%2)")
                .arg(Grid()->currentColumn())
                .arg(Grid()->currentRow());
        return focused->objectName();
    }
    QStringList TabWalk(int steps, bool backwards) {
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            PressTab(backwards);
            names << FocusName();
        }
        return names;
    }
    void RunExample() {
        RunExampleToViewer();
        ASSERT_TRUE(viewer->isVisible());
        QApplication::setActiveWindow(viewer.get());
        Settle();
        messages.Clear();
    }
    QLineEdit* EditCell(int column, int row) {
        Grid()->focusGridCell(column, row);
        Settle();
        return Grid()->activeEditor();
    }
};

// ---- Tab ------------------------------------------------------------------

TEST_F(KeyboardTest, TabLeavesTheGridAtItsEnds) {
    Start();
    TypeK("1");
    ASSERT_NE(EditCell(4, 1), nullptr);
    PressTab();
    EXPECT_EQ(FocusName(), "cmdCompute");

    ASSERT_NE(EditCell(1, 0), nullptr);
    PressTab(true);
    EXPECT_EQ(FocusName(), "txtInput2");

    // Entering from below lands on the last cell, from above on the first.
    Find<QPushButton>("cmdCompute")->setFocus(Qt::TabFocusReason);
    PressTab(true);
    EXPECT_EQ(FocusName(), "grid(4,1)");
    Box(2)->setFocus(Qt::TabFocusReason);
    PressTab();
    EXPECT_EQ(FocusName(), "grid(1,0)");
}

TEST_F(KeyboardTest, TabVisitsEveryWorksheetControlInReadingOrder) {
    Start();
    TypeK("1");
    Find<QPlainTextEdit>("memoComments")->setFocus(Qt::TabFocusReason);
    Settle();
    const QStringList forward = {"RadioGroup1Item0", "txtInput1", "txtInput2",   "grid(1,0)",
                                 "grid(2,0)",        "grid(3,0)", "grid(4,0)",   "grid(1,1)",
                                 "grid(2,1)",        "grid(3,1)", "grid(4,1)",   "cmdCompute",
                                 "btnclearData",     "ExitBtn",   "memoComments"};
    EXPECT_EQ(TabWalk(static_cast<int>(forward.size()), false), forward);

    QStringList backward;
    for (auto it = forward.rbegin() + 1; it != forward.rend(); ++it) backward << *it;
    backward << "memoComments";
    EXPECT_EQ(TabWalk(static_cast<int>(backward.size()), true), backward);
}

TEST_F(KeyboardTest, TabVisitsEveryViewerControl) {
    Start();
    RunExample();
    viewer->memoResults()->setFocus(Qt::TabFocusReason);
    const QString report = viewer->memoResults()->toPlainText();
    // The Profile button stands at the menu bar's corner, above the text.
    const QStringList forward = {"cmdSaveOutput", "cmdClearResults", "cmdReturn",
                                 "cmdExit",       "cmdProfile",      "memoResults"};
    EXPECT_EQ(TabWalk(6, false), forward);
    // Tab moved on rather than typing a tab character into the report.
    EXPECT_EQ(viewer->memoResults()->toPlainText(), report);
    EXPECT_EQ(TabWalk(6, true), QStringList({"cmdProfile", "cmdExit", "cmdReturn",
                                             "cmdClearResults", "cmdSaveOutput", "memoResults"}));
}

TEST_F(KeyboardTest, TabGoesRoundTheMatrixForm) {
    Start();
    FillExample();
    QStringList order;
    OnMatrixForm([&](SqMatFrm& form) {
        for (int i = 0; i < 10; ++i) {
            order << QApplication::focusWidget()->objectName();
            PressTab();
        }
        form.returnToWorksheet();
    });
    Compute();
    EXPECT_EQ(order, QStringList({"mat1x2", "mat1x3", "mat2x3", "mat1x4", "mat2x4", "mat3x4",
                                  "CloseBtn", "ClearBtn", "ReturnBtn", "mat1x2"}));
}

// ---- Enter and the drawn focus ---------------------------------------------

TEST_F(KeyboardTest, EnterPressesTheFocusedWorksheetButton) {
    Start();
    auto* compute = Find<QPushButton>("cmdCompute");
    compute->setFocus();
    Settle();
    ExpectFocusDrawn(compute);
    QTest::keyClick(compute, Qt::Key_Return);
    Settle();
    // Continue ran: the empty k box is reported.
    ASSERT_FALSE(messages.entries.empty());
    EXPECT_EQ(messages.entries[0].text,
              "INPUT ERROR\r\r(  Number of predictor (i.e., X) variables :   )\r\r"
              "Data have not been entered in this field.");

    messages.Clear();
    messages.answers = {false};
    auto* exit = Find<QPushButton>("ExitBtn");
    exit->setFocus();
    QTest::keyClick(exit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(messages.entries, (std::vector<Entry>{{Kind::Confirmation, "Exit from program?"}}));
}

TEST_F(KeyboardTest, EnterPressesReturnToWorksheetInTheViewer) {
    Start();
    RunExample();
    auto* back = viewer->findChild<QPushButton*>(QStringLiteral("cmdReturn"));
    ASSERT_EQ(QApplication::focusWidget(), back);
    ExpectFocusDrawn(back);
    QTest::keyClick(back, Qt::Key_Return);
    Settle();
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_TRUE(worksheet->isVisible());
}

TEST_F(KeyboardTest, EnterPressesTheMatrixFormsFocusedButtonButNotFromACell) {
    Start();
    FillExample();
    OnMatrixForm([&](SqMatFrm& form) {
        TypeCells(form, kExampleCorrelations);
        // Enter in a cell leaves the form open.
        QTest::keyClick(form.cell(3, 4), Qt::Key_Return);
        Settle();
        EXPECT_TRUE(form.isVisible());
        PressTab();
        auto* proceed = form.findChild<QPushButton*>(QStringLiteral("CloseBtn"));
        ASSERT_EQ(QApplication::focusWidget(), proceed);
        ExpectFocusDrawn(proceed);
        QTest::keyClick(proceed, Qt::Key_Return);
        Settle();
        EXPECT_FALSE(form.isVisible());
        if (form.isVisible()) form.returnToWorksheet();
    });
    Compute();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(worksheet->matrixEntered());
}

TEST_F(KeyboardTest, AFocusedMatrixCellIsDrawnDifferently) {
    Start();
    FillExample();
    OnMatrixForm([&](SqMatFrm& form) {
        MatrixCell* focused = form.cell(1, 2);
        MatrixCell* other = form.cell(1, 3);
        focused->setFocus();
        Settle();
        ASSERT_TRUE(focused->hasFocus());
        // The middle of the top edge: the cell's frame, clear of the text
        // and of the text cursor.
        const QImage a = focused->grab().toImage();
        const QImage b = other->grab().toImage();
        ASSERT_EQ(a.size(), b.size());
        EXPECT_NE(a.pixel(a.width() / 2, 0), b.pixel(b.width() / 2, 0))
            << "the focused cell's frame looks like any other";
        form.returnToWorksheet();
    });
    Compute();
}

// The key rules of the numeric fields, the k box and the name column, and
// the faulty entry pointed at while its message is up, are run on both
// pages by both_pages_gui_test.cpp.

}  // namespace
