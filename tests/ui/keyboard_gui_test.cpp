// The forms by keyboard: Tab reaches every control in reading order and
// leaves the grid at its ends; Enter presses the focused button and the
// focus is drawn; clipboard and editing shortcuts work in the numeric
// fields, and pasted or dropped text meets the rules typed text meets; a
// warning comes once per offending key; a message points at the entry it
// is about.

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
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

const Entry kBeep{Kind::Beep, ""};
const Entry kNumericOnly{Kind::Warning, "INPUT ERROR\r\rEnter numeric data only."};
const Entry kSixCharacters{Kind::Warning, "Maximum length of input is 6 characters."};
const std::string kNameTooLong = "Maximum length of input is 13 characters.";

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
        FillExample();
        OnMatrixForm([](SqMatFrm& form) {
            TypeCells(form, kExampleCorrelations);
            form.continueMatrix();
        });
        Compute();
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

// ---- Shortcuts, paste and drop in numeric fields ---------------------------

// A numeric field: the N box, or the editor of a Mean, SD or Case's Score
// cell.
struct NumericField {
    const char* name;
    int column;  // 0 for the N box
};

void PrintTo(const NumericField& f, std::ostream* os) {
    *os << f.name;
}

class NumericFieldTest : public KeyboardTest, public ::testing::WithParamInterface<NumericField> {
protected:
    void SetUp() override {
        KeyboardTest::SetUp();
        Start();
        TypeK("1");
        messages.Clear();
    }
    // Opens the field with text in it, the caret at the end.
    QLineEdit* Field(const QString& text) {
        const NumericField& f = GetParam();
        if (f.column == 0) {
            Box(2)->setText(text);
            Box(2)->setFocus();
            Box(2)->end(false);
            return Box(2);
        }
        Grid()->setCell(f.column, 1, text);
        QLineEdit* editor = EditCell(f.column, 1);
        if (editor != nullptr) editor->end(false);
        return editor;
    }
    // The field's text as the entries hold it.
    QString Text(QLineEdit* field) const {
        if (GetParam().column == 0) return field->text();
        Grid()->commitEditor();
        return Grid()->cell(GetParam().column, 1);
    }
    static void Paste(QLineEdit* field, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(field, QKeySequence::Paste);
        Settle();
    }
};

TEST_P(NumericFieldTest, EditingShortcutsPassTheKeyFilter) {
    QLineEdit* field = Field(QStringLiteral("12"));
    ASSERT_NE(field, nullptr);
    QTest::keySequence(field, QKeySequence::SelectAll);
    EXPECT_EQ(field->selectedText(), "12");
    QTest::keySequence(field, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12");
    QTest::keySequence(field, QKeySequence::Cut);
    EXPECT_EQ(field->text(), "");
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    QTest::keySequence(field, QKeySequence::Paste);
    EXPECT_EQ(field->text(), "42");
    QTest::keySequence(field, QKeySequence::Undo);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(messages.entries.empty()) << messages.entries.size() << " messages";
}

TEST_P(NumericFieldTest, PasteIsCheckedAsTypingIs) {
    // A comma is a full stop, as when typed; blanks and a line break around
    // a copied spreadsheet cell do not count.
    QLineEdit* field = Field(QString());
    ASSERT_NE(field, nullptr);
    Paste(field, QStringLiteral("1,5"));
    EXPECT_EQ(Text(field), "1.5");
    field->clear();
    Paste(field, QStringLiteral(" -0.25\n"));
    EXPECT_EQ(Text(field), "-0.25");
    EXPECT_TRUE(messages.entries.empty());

    // A character the field refuses: the paste is refused whole.
    field = Field(QStringLiteral("12"));
    ASSERT_NE(field, nullptr);
    Paste(field, QStringLiteral("4a"));
    EXPECT_EQ(messages.entries, (std::vector<Entry>{kBeep, kNumericOnly}));
    EXPECT_EQ(Text(field), "12");
    messages.Clear();

    // Too long for the field: refused whole as well.
    field = Field(QStringLiteral("12"));
    ASSERT_NE(field, nullptr);
    Paste(field, QStringLiteral("34567"));
    EXPECT_EQ(messages.entries, (std::vector<Entry>{kBeep, kSixCharacters}));
    EXPECT_EQ(Text(field), "12");
}

TEST_P(NumericFieldTest, DroppedTextIsCheckedAsTypingIs) {
    QLineEdit* field = Field(QStringLiteral("7"));
    ASSERT_NE(field, nullptr);
    QMimeData data;
    data.setText(QStringLiteral("x1"));
    const QPointF at(field->width() / 2.0, field->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    Settle();
    EXPECT_EQ(messages.entries, (std::vector<Entry>{kBeep, kNumericOnly}));
    field = GetParam().column == 0 ? Box(2) : Grid()->activeEditor();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Text(field), "7");
}

INSTANTIATE_TEST_SUITE_P(Fields, NumericFieldTest,
                         ::testing::Values(NumericField{"SampleSizeBox", 0},
                                           NumericField{"MeanCell", 2}, NumericField{"SDCell", 3},
                                           NumericField{"CaseScoreCell", 4}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(KeyboardTest, EditingShortcutsInTheKBox) {
    Start();
    QLineEdit* k = Box(1);
    k->setFocus();
    QTest::keyClicks(k, "2");
    QTest::keySequence(k, QKeySequence::SelectAll);
    QTest::keySequence(k, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2");
    QGuiApplication::clipboard()->setText(QStringLiteral("4"));
    QTest::keySequence(k, QKeySequence::Paste);
    EXPECT_EQ(k->text(), "4");
    EXPECT_EQ(worksheet->gridRowCount(), 5);
    QTest::keySequence(k, QKeySequence::Undo);
    EXPECT_EQ(k->text(), "2");
    EXPECT_TRUE(messages.entries.empty());
}

// ---- One warning per offending key -----------------------------------------

TEST_F(KeyboardTest, TheLongNameWarningComesOncePerOffendingKey) {
    Start();
    TypeK("3");
    Grid()->setCell(1, 3, QString());
    QLineEdit* editor = EditCell(1, 3);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Verbal Fluenc");
    Settle();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kNameTooLong});
    messages.Clear();

    // The release of the Enter or Escape that closed the warning reaches the
    // cell; so do keys that only move the caret.
    editor = Grid()->activeEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyRelease(editor, Qt::Key_Return);
    QTest::keyRelease(editor, Qt::Key_Escape);
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Left);
    Settle();
    EXPECT_TRUE(messages.entries.empty()) << messages.entries.size() << " messages";

    // A further character makes the name longer still: warned again, once.
    editor = Grid()->activeEditor();
    ASSERT_NE(editor, nullptr);
    editor->end(false);
    QTest::keyClick(editor, Qt::Key_Y);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kNameTooLong});
    Grid()->commitEditor();
    EXPECT_EQ(Grid()->cell(1, 3), "Verbal Fluency");
}

// ---- Messages point at the fault -------------------------------------------

TEST_F(KeyboardTest, AnInvalidKIsSelectedAfterItsMessage) {
    Start();
    TypeK("x");
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{
                  "There is an invalid data entry, which will be highlighted once you click 'OK', "
                  "please re-enter."}));
    EXPECT_EQ(QApplication::focusWidget(), Box(1));
    EXPECT_EQ(Box(1)->selectedText(), "x");
}

struct FaultyCellCase {
    const char* name;
    int column;
    int row;
    const char* text;
};

void PrintTo(const FaultyCellCase& c, std::ostream* os) {
    *os << c.name;
}

class FaultyCellTest : public KeyboardTest, public ::testing::WithParamInterface<FaultyCellCase> {};

TEST_P(FaultyCellTest, TheFaultyCellIsHighlightedWhileItsMessageIsUp) {
    const FaultyCellCase& c = GetParam();
    Start();
    FillExample();
    Grid()->setCell(c.column, c.row, QString::fromLatin1(c.text));
    // As a user would: typing in the k box, then clicking Continue.
    Box(1)->setFocus();
    Settle();
    std::vector<std::pair<int, int>> highlighted;
    messages.onShow = [&](const std::string&) {
        highlighted.emplace_back(Grid()->currentColumn(), Grid()->currentRow());
    };
    OnMatrixForm([](SqMatFrm& form) { form.returnToWorksheet(); });
    Compute();
    messages.onShow = nullptr;
    ASSERT_EQ(highlighted.size(), 1u);
    EXPECT_EQ(highlighted[0], std::make_pair(c.column, c.row));
    EXPECT_EQ(Grid()->currentColumn(), c.column);
    EXPECT_EQ(Grid()->currentRow(), c.row);
}

INSTANTIATE_TEST_SUITE_P(Cells, FaultyCellTest,
                         ::testing::Values(FaultyCellCase{"EmptyMean", 2, 2, ""},
                                           FaultyCellCase{"LetterInSD", 3, 1, "1x"},
                                           FaultyCellCase{"ZeroSD", 3, 3, "0"},
                                           FaultyCellCase{"EmptyScore", 4, 0, ""}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
