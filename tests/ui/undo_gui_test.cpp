// Undo and Redo of the entries, with the keys a user presses (Ctrl+Z,
// Ctrl+Shift+Z, Ctrl+Y) on the focused control: a typed cell or box, a
// pasted block and Clear Data, on both worksheet pages and on the matrix
// form. Each change is one step; typing into one entry is one step.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "correlation_matrix_form.h"
#include "matrix_cell.h"
#include "summary_grid.h"
#include "ui_test_support.h"
#include "undo_actions.h"

namespace {

// A key pressed on the focused control, as the keyboard would.
void PressOnFocus(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    Settle();
}

void Undo() {
    PressOnFocus(Qt::Key_Z, Qt::ControlModifier);
}
void RedoShiftZ() {
    PressOnFocus(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}
void RedoY() {
    PressOnFocus(Qt::Key_Y, Qt::ControlModifier);
}

class UndoTest : public DesktopTest {
public:
    // For the cases' changes.
    using DesktopTest::Box;
    using DesktopTest::Find;
    using DesktopTest::Grid;
    using DesktopTest::messages;

protected:
    // k, N and the grid's cells of rows 0 to 3, columns 1 to 4.
    std::vector<QString> Entries() const {
        std::vector<QString> texts = {Box(1)->text(), Box(2)->text()};
        for (int r = 0; r < 4; ++r)
            for (int c = 1; c <= 4; ++c) texts.push_back(Grid()->liveCell(c, r));
        return texts;
    }
    void StartFilled() {
        // What a file gave is where undoing stops (the start-up file).
        WriteFileBytes(
            DataPath(),
            CrLfLines({"3",          "120",   "Memory", "50",        "10",   "31",    "Age",
                       "45",         "16",    "62",     "Education", "13.5", "3",     "16",
                       "Vocabulary", "48",    "9.5",    "55",        "1",    "-0.40", "1",
                       "0.35",       "-0.20", "1",      "0.50",      "0.10", "0.45",  "1"}));
        Start();
        ASSERT_EQ(Box(1)->text(), "3");
    }
};

struct UndoCase {
    const char* name;
    // Changes the entries; leaves the focus on a control of the page.
    std::function<void(UndoTest&)> change;
};

class UndoChangeTest : public UndoTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoChangeTest, OneUndoPutsBackWhatTheChangeChangedAndRedoDoesItAgain) {
    StartFilled();
    const std::vector<QString> before = Entries();
    GetParam().change(*this);
    const std::vector<QString> after = Entries();
    ASSERT_NE(after, before) << "the change changed nothing";

    Undo();
    EXPECT_EQ(Entries(), before);
    // Nothing earlier to undo: the file's entries stay.
    Undo();
    EXPECT_EQ(Entries(), before);
    RedoShiftZ();
    EXPECT_EQ(Entries(), after);
    Undo();
    EXPECT_EQ(Entries(), before);
    RedoY();
    EXPECT_EQ(Entries(), after);
    EXPECT_TRUE(messages.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Worksheet, UndoChangeTest,
    ::testing::Values(UndoCase{"TypedCell",
                               [](UndoTest& test) {
                                   // Typed into a cell whose editor is still open.
                                   test.Grid()->focusGridCell(2, 1);
                                   Settle();
                                   QLineEdit* editor = test.Grid()->activeEditor();
                                   ASSERT_NE(editor, nullptr);
                                   editor->selectAll();
                                   QTest::keyClicks(editor, "47.5");
                                   Settle();
                               }},
                      UndoCase{"TypedCellLeftWithTab",
                               [](UndoTest& test) {
                                   test.Grid()->focusGridCell(1, 2);
                                   Settle();
                                   QLineEdit* editor = test.Grid()->activeEditor();
                                   ASSERT_NE(editor, nullptr);
                                   editor->selectAll();
                                   QTest::keyClicks(editor, "Schooling");
                                   PressOnFocus(Qt::Key_Tab);
                               }},
                      UndoCase{"TypedBox",
                               [](UndoTest& test) {
                                   test.Box(2)->setFocus();
                                   test.Box(2)->selectAll();
                                   QTest::keyClicks(test.Box(2), "85");
                                   Settle();
                               }},
                      UndoCase{"PastedBlock",
                               [](UndoTest& test) {
                                   QGuiApplication::clipboard()->setText(
                                       QStringLiteral("Naming\t52\t11\t30\nAge\t44\t15\t70\n"));
                                   test.Grid()->focusGridCell(1, 0);
                                   Settle();
                                   PressOnFocus(Qt::Key_V, Qt::ControlModifier);
                               }},
                      UndoCase{"ClearData",
                               [](UndoTest& test) {
                                   test.messages.answers = {true};
                                   QTest::mouseClick(test.Find<QPushButton>("btnclearData"),
                                                     Qt::LeftButton);
                                   Settle();
                                   test.messages.Clear();
                               }}),
    [](const ::testing::TestParamInfo<UndoCase>& param) { return std::string(param.param.name); });

TEST_F(UndoTest, TypingIntoOneEntryIsOneStepAndStepsUndoInTurn) {
    StartFilled();
    Box(2)->setFocus();
    Box(2)->selectAll();
    QTest::keyClicks(Box(2), "90");
    Settle();
    Grid()->focusGridCell(4, 0);
    Settle();
    ASSERT_NE(Grid()->activeEditor(), nullptr);
    Grid()->activeEditor()->selectAll();
    QTest::keyClicks(Grid()->activeEditor(), "28");
    Settle();
    EXPECT_EQ(Box(2)->text(), "90");
    EXPECT_EQ(Grid()->liveCell(4, 0), "28");
    Undo();
    EXPECT_EQ(Grid()->liveCell(4, 0), "31");
    EXPECT_EQ(Box(2)->text(), "90");
    Undo();
    EXPECT_EQ(Box(2)->text(), "120");
    // The focus goes to the entry that changed.
    EXPECT_EQ(QApplication::focusWidget(), Box(2));
    // The Undo action is what the keys run, and it knows when there is
    // nothing left.
    EXPECT_FALSE(worksheet->undoActions().undoAction()->isEnabled());
    EXPECT_TRUE(worksheet->undoActions().redoAction()->isEnabled());
}

TEST_F(UndoTest, AnUndoneKResizesTheGridAgain) {
    StartFilled();
    Box(1)->setFocus();
    Box(1)->selectAll();
    QTest::keyClicks(Box(1), "5");
    Settle();
    EXPECT_EQ(Grid()->gridRowCount(), 6);
    Undo();
    EXPECT_EQ(Box(1)->text(), "3");
    EXPECT_EQ(Grid()->gridRowCount(), 4);
}

TEST_F(UndoTest, EquationPageUndoesItsOwnEntries) {
    StartFilled();
    auto* page = worksheet->findChild<QAction*>(QStringLiteral("actEquationPage"));
    ASSERT_NE(page, nullptr);
    page->trigger();
    Settle();
    auto* intercept = Find<QLineEdit>("txtIntercept");
    intercept->setFocus();
    QTest::keyClicks(intercept, "-12.5");
    Settle();
    ASSERT_EQ(intercept->text(), "-12.5");
    Undo();
    EXPECT_EQ(intercept->text(), "");
    // The summary page's entries are not its steps.
    EXPECT_EQ(Box(2)->text(), "120");
    RedoY();
    EXPECT_EQ(intercept->text(), "-12.5");
}

// ---- The matrix form --------------------------------------------------------

TEST_F(UndoTest, MatrixFormUndoesTypedPastedAndClearedCells) {
    StartFilled();
    bool shown = false;
    OnMatrixForm(
        [&](SqMatFrm& form) {
            const auto cells = [&form] {
                return std::vector<QString>{form.cell(1, 2)->text(), form.cell(1, 3)->text(),
                                            form.cell(2, 3)->text()};
            };
            const std::vector<QString> start = cells();

            form.cell(1, 2)->setFocus();
            form.cell(1, 2)->selectAll();
            QTest::keyClicks(form.cell(1, 2), "0.4");
            Settle();
            EXPECT_EQ(form.cell(1, 2)->text(), "0.4");
            Undo();
            EXPECT_EQ(cells(), start);

            QGuiApplication::clipboard()->setText(
                QStringLiteral("0.30\n0.20\t0.10\n0.05\t0.15\t0.25\n"));
            form.cell(1, 2)->setFocus();
            PressOnFocus(Qt::Key_V, Qt::ControlModifier);
            const std::vector<QString> pasted = cells();
            EXPECT_EQ(pasted, (std::vector<QString>{"0.300", "0.200", "0.100"}));

            messages.answers = {true};
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("ClearBtn")),
                              Qt::LeftButton);
            Settle();
            EXPECT_EQ(cells(), (std::vector<QString>{"0.000", "0.000", "0.000"}));
            Undo();
            EXPECT_EQ(cells(), pasted);
            Undo();
            EXPECT_EQ(cells(), start);
            RedoShiftZ();
            EXPECT_EQ(cells(), pasted);
            form.returnToWorksheet();
        },
        &shown);
    Compute();
    ASSERT_TRUE(shown);
}

}  // namespace

namespace {

// ---- The Edit menu -------------------------------------------------------------

QAction* EditItem(QWidget* window, const char* name) {
    auto* item = window->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(item, nullptr) << "no item " << name;
    return item;
}

TEST_F(UndoTest, EditMenuItemsActOnTheFocusedControl) {
    StartFilled();
    auto* menu = worksheet->findChild<QMenu*>(QStringLiteral("mnuEdit"));
    ASSERT_NE(menu, nullptr);
    // Chooses an item as a user does: the menu opens (and enables its
    // items for the focused control), then the item is chosen.
    const auto choose = [&](const char* name) {
        emit menu->aboutToShow();
        QAction* item = EditItem(worksheet.get(), name);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled()) << name;
        item->trigger();
        Settle();
    };
    Grid()->focusGridCell(2, 0);
    Settle();
    ASSERT_NE(Grid()->activeEditor(), nullptr);
    // The items are enabled for what the focused cell can do.
    Grid()->activeEditor()->deselect();
    emit menu->aboutToShow();
    EXPECT_FALSE(EditItem(worksheet.get(), "actCopy")->isEnabled());
    EXPECT_TRUE(EditItem(worksheet.get(), "actSelectAll")->isEnabled());
    choose("actSelectAll");
    emit menu->aboutToShow();
    EXPECT_TRUE(EditItem(worksheet.get(), "actCopy")->isEnabled());
    choose("actCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "50");

    // Paste through the menu passes the cell's key rules: a letter is
    // refused as typed, a number is taken and is one step to undo.
    Grid()->focusGridCell(2, 1);
    Settle();
    Grid()->activeEditor()->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("4x"));
    choose("actPaste");
    Settle();
    EXPECT_EQ(Grid()->liveCell(2, 1), "45");
    EXPECT_FALSE(messages.entries.empty());
    messages.Clear();
    Grid()->focusGridCell(2, 1);
    Settle();
    Grid()->activeEditor()->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("50"));
    choose("actPaste");
    Settle();
    EXPECT_EQ(Grid()->liveCell(2, 1), "50");
    choose("actUndo");
    Settle();
    EXPECT_EQ(Grid()->liveCell(2, 1), "45");
    choose("actRedo");
    Settle();
    EXPECT_EQ(Grid()->liveCell(2, 1), "50");

    // Cut from a box.
    Box(2)->setFocus();
    choose("actSelectAll");
    choose("actCut");
    Settle();
    EXPECT_EQ(Box(2)->text(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "120");
    EXPECT_TRUE(messages.entries.empty());
}

}  // namespace
