// The correlation matrix form, driven inside its modal loop: the cells it
// builds, Continue's order and checks, the zero question and its tag,
// Clear Data, Return to Worksheet, and pasting a block of numbers.
// Expected cell texts are "%5.3f" of the buffer's values, written out by
// hand; expected buffer values are the decimal values of the cell texts,
// compared within 4 ulps (EXPECT_DOUBLE_EQ), since the number reader adds
// up the decimals digit by digit and may land an ulp from the literal.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "correlation_matrix_form.h"
#include "matrix_buttons.h"
#include "matrix_cell.h"
#include "ui_test_support.h"

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;

std::string ZeroQuestion(int row, int column) {
    return "Do you want continue with cell (" + std::to_string(row) + "," + std::to_string(column) +
           ") set to the default value of '0.000'?";
}

const std::string kRangeMessage =
    "Valid matrix values are BETWEEN -1 and +1. Please re-enter matrix values";
const std::string kInvalidEntry =
    "There is an invalid data entry, which will be highlighted once you click 'OK', please "
    "re-enter.";

class MatrixFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 1; i <= CorrelationMatrixBuffer::kSize; ++i) buffer(i, i) = 1.0;
    }
    void TearDown() override {
        SqMatFrm::runWhenShown({});
        MatrixReturnRequested = false;
    }
    // Opens the form on the buffer's n x n lower triangle and runs action
    // inside it. Returns whether the form appeared.
    bool Edit(int n, std::function<void(SqMatFrm&)> action) {
        bool shown = false;
        OnMatrixForm(std::move(action), &shown);
        const std::optional<CorrelationMatrixBuffer> accepted = EditCorrelationMatrix(
            buffer, MatrixDimensions{n, n}, QStringLiteral("Enter Correlation Matrix"), nullptr,
            true, messages);
        // The form returns the matrix only when Continue accepted it.
        EXPECT_EQ(accepted.has_value(), !MatrixReturnRequested);
        if (accepted) buffer = *accepted;
        return shown;
    }
    static void Press(SqMatFrm& form, const char* button) {
        auto* target = form.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(target, nullptr) << button;
        QTest::mouseClick(target, Qt::LeftButton);
    }
    static QWidget* Focused(SqMatFrm& form) { return form.focusWidget(); }

    RecordingMessages messages;
    CorrelationMatrixBuffer buffer;
};

TEST_F(MatrixFormTest, BuildsTheLowerTriangleOfCells) {
    buffer(1, 2) = 0.4567;  // shown in row 2, column 1
    buffer(1, 3) = -0.25;
    buffer(3, 4) = -0.9994;
    ASSERT_TRUE(Edit(4, [&](SqMatFrm& form) {
        EXPECT_EQ(form.objectName(), "SqMatFrm");
        EXPECT_EQ(form.windowTitle(), "Enter Correlation Matrix");
        // A close box, which is Return to Worksheet.
        EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(form.isModal());
        const QSize size = form.cell(1, 1)->size();
        for (int r = 1; r <= 4; ++r) {
            for (int c = 1; c <= 4; ++c) {
                auto* cell = form.findChild<MatrixCell*>(QStringLiteral("mat%1x%2").arg(c).arg(r));
                if (c > r) {
                    EXPECT_EQ(cell, nullptr) << "row " << r << ", column " << c;
                    continue;
                }
                ASSERT_NE(cell, nullptr) << "row " << r << ", column " << c;
                EXPECT_EQ(cell, form.cell(c, r));
                // A square of equal cells: rows top to bottom, columns
                // left to right, none overlapping.
                EXPECT_EQ(cell->size(), size);
                EXPECT_EQ(cell->y(), form.cell(1, r)->y());
                EXPECT_EQ(cell->x(), form.cell(c, c)->x());
                if (r > 1) {
                    EXPECT_GE(cell->y(), form.cell(1, r - 1)->y() + size.height());
                }
                if (c > 1) {
                    EXPECT_GE(cell->x(), form.cell(c - 1, r)->x() + size.width());
                }
                EXPECT_EQ(cell->tag(), 0);
                EXPECT_EQ(cell->isReadOnly(), r == c);
            }
        }
        // Three decimals, or every digit a value has beyond them.
        EXPECT_EQ(form.cell(1, 2)->text(), "0.4567");
        EXPECT_EQ(form.cell(1, 3)->text(), "-0.250");
        EXPECT_EQ(form.cell(3, 4)->text(), "-0.9994");
        EXPECT_EQ(form.cell(2, 4)->text(), "0.000");
        EXPECT_EQ(form.cell(2, 2)->text(), "1.000");
        form.cell(2, 2)->ensurePolished();
        EXPECT_EQ(form.cell(2, 2)->palette().color(QPalette::Text), QColor(Qt::blue));
        form.cell(1, 2)->ensurePolished();
        EXPECT_NE(form.cell(1, 2)->palette().color(QPalette::Text), QColor(Qt::blue));

        // The longest value shows whole (the cells are as wide as it
        // needs): nothing is scrolled out of the cell.
        MatrixCell* widest = form.cell(3, 4);
        widest->end(false);
        EXPECT_EQ(widest->cursorPositionAt(QPoint(2, 8)), 0);

        // Without names, the rows and columns are headed by their numbers.
        int numberLabels = 0;
        for (QLabel* label : form.findChildren<QLabel*>()) {
            const int number = label->text().toInt();
            EXPECT_TRUE(number >= 1 && number <= 4) << label->text().toStdString();
            ++numberLabels;
        }
        EXPECT_EQ(numberLabels, 8);

        const char* const buttons[][2] = {{"CloseBtn", "Continue"},
                                          {"ClearBtn", "Clear Data"},
                                          {"ReturnBtn", "Return to Worksheet"}};
        for (int i = 0; i < 3; ++i) {
            auto* button = form.findChild<QPushButton*>(QString::fromLatin1(buttons[i][0]));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), buttons[i][1]);
            EXPECT_EQ(button->size(), QSize(161, 37));
            // Below the cells, left to right in their order.
            EXPECT_GT(button->mapTo(&form, QPoint(0, 0)).y(),
                      form.cell(4, 4)->mapTo(&form, QPoint(0, size.height())).y());
            if (i > 0) {
                auto* before = form.findChild<QPushButton*>(QString::fromLatin1(buttons[i - 1][0]));
                EXPECT_GT(button->x(), before->x() + 161);
            }
            EXPECT_FALSE(button->autoDefault());
        }
        EXPECT_NE(qobject_cast<MatrixButton*>(form.findChild<QPushButton*>("CloseBtn")), nullptr);
        EXPECT_NE(qobject_cast<ClearMatrixButton*>(form.findChild<QPushButton*>("ClearBtn")),
                  nullptr);
        EXPECT_NE(qobject_cast<ReturnMatrixButton*>(form.findChild<QPushButton*>("ReturnBtn")),
                  nullptr);
        form.returnToWorksheet();
    }));
}

TEST_F(MatrixFormTest, TabOrderIsRowByRowPassingOverTheDiagonal) {
    ASSERT_TRUE(Edit(4, [&](SqMatFrm& form) {
        ASSERT_EQ(Focused(form), form.cell(1, 2));  // the first editable cell
        QStringList order;
        for (int step = 0; step < 9; ++step) {
            order << Focused(form)->objectName();
            QTest::keyClick(Focused(form), Qt::Key_Tab);
        }
        EXPECT_EQ(order, QStringList({"mat1x2", "mat1x3", "mat2x3", "mat1x4", "mat2x4", "mat3x4",
                                      "CloseBtn", "ClearBtn", "ReturnBtn"}));
        form.returnToWorksheet();
    }));
}

TEST_F(MatrixFormTest, OnePredictorHasASingleEditableCell) {
    ASSERT_TRUE(Edit(2, [&](SqMatFrm& form) {
        EXPECT_EQ(form.findChildren<MatrixCell*>().size(), 3);
        EXPECT_EQ(Focused(form), form.cell(1, 2));
        QTest::keyClick(Focused(form), Qt::Key_Tab);
        EXPECT_EQ(Focused(form)->objectName(), "CloseBtn");
        form.returnToWorksheet();
    }));
}

TEST_F(MatrixFormTest, ContinueAsksAboutEachZeroColumnByColumnAndStopsAtTheFirstNo) {
    messages.answers = {true, true, true, false};
    ASSERT_TRUE(Edit(4, [&](SqMatFrm& form) {
        Press(form, "CloseBtn");
        EXPECT_EQ(messages.Texts(),
                  (std::vector<std::string>{ZeroQuestion(2, 1), ZeroQuestion(3, 1),
                                            ZeroQuestion(4, 1), ZeroQuestion(3, 2)}));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(Focused(form), form.cell(2, 3));
        EXPECT_EQ(form.cell(1, 4)->tag(), 1);
        EXPECT_EQ(form.cell(2, 3)->tag(), 0);

        // Again: the zeros already accepted are not asked about.
        messages.Clear();
        Press(form, "CloseBtn");
        EXPECT_EQ(
            messages.Texts(),
            (std::vector<std::string>{ZeroQuestion(3, 2), ZeroQuestion(4, 2), ZeroQuestion(4, 3)}));
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_FALSE(MatrixReturnRequested);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            EXPECT_DOUBLE_EQ(buffer(i, j), i == j ? 1.0 : 0.0) << i << "," << j;
}

TEST_F(MatrixFormTest, OnlyTheExactText0Point000Asks) {
    ASSERT_TRUE(Edit(4, [&](SqMatFrm& form) {
        TypeCells(form, {{1, 2, "0"}, {1, 3, "0.0"}, {1, 4, "-0"}, {2, 4, "0.5"}, {3, 4, "-.25"}});
        Press(form, "CloseBtn");
        // (3,2) still reads 0.000; the others are zeros typed otherwise.
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{ZeroQuestion(3, 2)});
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_DOUBLE_EQ(buffer(1, 2), 0.0);
    EXPECT_DOUBLE_EQ(buffer(1, 4), 0.0);
    // Stored at (c, r) and mirrored at (r, c).
    EXPECT_DOUBLE_EQ(buffer(2, 4), 0.5);
    EXPECT_DOUBLE_EQ(buffer(4, 2), 0.5);
    EXPECT_DOUBLE_EQ(buffer(3, 4), -0.25);
    EXPECT_DOUBLE_EQ(buffer(4, 3), -0.25);
    EXPECT_DOUBLE_EQ(buffer(4, 4), 1.0);
}

// A value with more than three decimals is shown with every digit and
// comes back exactly as it was given, never rounded to what three
// decimals show; one of three decimals shows and behaves as before.
TEST_F(MatrixFormTest, ValuesComeBackExactlyAsGiven) {
    buffer(1, 2) = 0.12345;
    buffer(1, 3) = -0.4004999;
    buffer(2, 3) = 0.25;
    ASSERT_TRUE(Edit(3, [&](SqMatFrm& form) {
        EXPECT_EQ(form.cell(1, 2)->text(), "0.12345");
        EXPECT_EQ(form.cell(1, 3)->text(), "-0.4004999");
        EXPECT_EQ(form.cell(2, 3)->text(), "0.250");
        Press(form, "CloseBtn");
    }));
    EXPECT_EQ(buffer(1, 2), 0.12345);
    EXPECT_EQ(buffer(2, 1), 0.12345);
    EXPECT_EQ(buffer(1, 3), -0.4004999);
    EXPECT_EQ(buffer(3, 1), -0.4004999);
    EXPECT_EQ(buffer(2, 3), 0.25);
    EXPECT_DOUBLE_EQ(buffer(1, 1), 1.0);
}

struct RangeCase {
    const char* text;
    bool accepted;
    double value;                 // stored when accepted
    std::vector<Entry> expected;  // messages (beeps included)
};

TEST_F(MatrixFormTest, OffDiagonalValuesMustLieStrictlyBetweenMinusOneAndOne) {
    const RangeCase cases[] = {
        {"0.999", true, 0.999, {}},
        {"-0.999", true, -0.999, {}},
        {"1", false, 0, {{Kind::Information, kRangeMessage}}},
        {"1.000", false, 0, {{Kind::Information, kRangeMessage}}},
        {"-1", false, 0, {{Kind::Information, kRangeMessage}}},
        {"25", false, 0, {{Kind::Information, kRangeMessage}}},
        {"0.5a", false, 0, {{Kind::Warning, kInvalidEntry}}},
        {"1,5", false, 0, {{Kind::Information, kRangeMessage}}},  // a comma reads as a point
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.text);
        messages.Clear();
        buffer(1, 2) = buffer(2, 1) = 0.3;
        ASSERT_TRUE(Edit(2, [&](SqMatFrm& form) {
            TypeCells(form, {{1, 2, c.text}});
            Press(form, "CloseBtn");
            EXPECT_EQ(messages.entries, c.expected);
            EXPECT_EQ(form.isVisible(), !c.accepted);
            if (!c.accepted) {
                EXPECT_EQ(Focused(form), form.cell(1, 2));
                form.returnToWorksheet();
            }
        }));
        EXPECT_EQ(MatrixReturnRequested, !c.accepted);
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(buffer(1, 2), c.value);
            EXPECT_DOUBLE_EQ(buffer(2, 1), c.value);
        }
    }
}

TEST_F(MatrixFormTest, DiagonalCellsCannotBeEdited) {
    ASSERT_TRUE(Edit(3, [&](SqMatFrm& form) {
        MatrixCell* diagonal = form.cell(2, 2);
        diagonal->setFocus();
        QTest::keyClicks(diagonal, "5");
        QTest::keyClick(diagonal, Qt::Key_Backspace);
        EXPECT_EQ(diagonal->text(), "1.000");
        form.returnToWorksheet();
    }));
}

TEST_F(MatrixFormTest, ClearDataSetsTheTriangleToZeroAndKeepsTheTags) {
    buffer(1, 2) = buffer(2, 1) = 0.7;  // row 2, column 1 shows 0.700
    ASSERT_TRUE(Edit(3, [&](SqMatFrm& form) {
        // The first zero is at (3,1): Yes; then No at (3,2).
        messages.answers = {true, false};
        Press(form, "CloseBtn");
        ASSERT_EQ(messages.Texts(),
                  (std::vector<std::string>{ZeroQuestion(3, 1), ZeroQuestion(3, 2)}));
        EXPECT_EQ(form.cell(1, 3)->tag(), 1);
        TypeCells(form, {{1, 3, "0.2"}, {2, 3, "0.1"}});

        // No leaves everything as it was.
        messages.Clear();
        messages.answers = {false};
        Press(form, "ClearBtn");
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Clear data from matrix ?"});
        EXPECT_EQ(form.cell(1, 2)->text(), "0.700");
        EXPECT_EQ(form.cell(1, 3)->text(), "0.2");
        EXPECT_DOUBLE_EQ(form.values()(1, 2), 0.7);

        messages.Clear();
        messages.answers = {true};
        Press(form, "ClearBtn");
        for (const auto& [c, r] : {std::pair{1, 2}, {1, 3}, {2, 3}})
            EXPECT_EQ(form.cell(c, r)->text(), "0.000");
        EXPECT_EQ(form.cell(2, 2)->text(), "1.000");
        // The element (c, r) is cleared; its mirror is left as it was.
        EXPECT_DOUBLE_EQ(form.values()(1, 2), 0.0);
        EXPECT_DOUBLE_EQ(form.values()(2, 1), 0.7);

        // (3,1) was accepted before: only (2,1) and (3,2) are asked about.
        messages.Clear();
        messages.answers = {true, true};
        Press(form, "CloseBtn");
        EXPECT_EQ(messages.Texts(),
                  (std::vector<std::string>{ZeroQuestion(2, 1), ZeroQuestion(3, 2)}));
        EXPECT_FALSE(form.isVisible());
    }));
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            EXPECT_DOUBLE_EQ(buffer(i, j), i == j ? 1.0 : 0.0) << i << "," << j;
}

// Return to Worksheet, and Escape typed in a cell, leave the form without
// checking or storing anything.
TEST_F(MatrixFormTest, ReturnToWorksheetAndEscapeStoreNothing) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Return to Worksheet");
        MatrixReturnRequested = false;
        messages.Clear();
        buffer(1, 2) = buffer(2, 1) = 0.3;
        ASSERT_TRUE(Edit(2, [&](SqMatFrm& form) {
            // Not a valid entry: nothing is checked on the way out.
            TypeCells(form, {{1, 2, "9"}});
            if (escape)
                QTest::keyClick(form.cell(1, 2), Qt::Key_Escape);
            else
                Press(form, "ReturnBtn");
            EXPECT_FALSE(form.isVisible());
        }));
        EXPECT_TRUE(MatrixReturnRequested);
        EXPECT_TRUE(messages.entries.empty());
        EXPECT_DOUBLE_EQ(buffer(1, 2), 0.3);
        EXPECT_DOUBLE_EQ(buffer(2, 1), 0.3);
    }
}

TEST_F(MatrixFormTest, PastedLowerTriangleFillsTheCells) {
    QGuiApplication::clipboard()->setText(QStringLiteral("-0.40\n0.35\t-0.20\n0.50 0.10 0.4567\n"));
    ASSERT_TRUE(Edit(4, [&](SqMatFrm& form) {
        MatrixCell* target = form.cell(2, 4);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(messages.entries.empty());
        const char* const expected[4][4] = {{"1.000", "", "", ""},
                                            {"-0.400", "1.000", "", ""},
                                            {"0.350", "-0.200", "1.000", ""},
                                            {"0.500", "0.100", "0.4567", "1.000"}};
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= r; ++c) EXPECT_EQ(form.cell(c, r)->text(), expected[r - 1][c - 1]);
        Press(form, "CloseBtn");
        EXPECT_FALSE(form.isVisible());
    }));
    // Continue took the pasted values as they were pasted, every digit
    // kept.
    const double expected[4][4] = {
        {1, -0.4, 0.35, 0.5}, {-0.4, 1, -0.2, 0.1}, {0.35, -0.2, 1, 0.4567}, {0.5, 0.1, 0.4567, 1}};
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            EXPECT_EQ(buffer(i, j), expected[i - 1][j - 1]) << i << "," << j;
}

TEST_F(MatrixFormTest, PasteThatFitsNoLayoutIsRefusedAndChangesNothing) {
    QGuiApplication::clipboard()->setText(QStringLiteral("Memory Age Education\n-0.40 0.35 -0.20"));
    ASSERT_TRUE(Edit(3, [&](SqMatFrm& form) {
        TypeCells(form, {{1, 2, "0.1"}});
        QTest::keyClick(form.cell(1, 2), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(messages.entries.size(), 1u);
        EXPECT_EQ(messages.entries[0].kind, Kind::Warning);
        EXPECT_EQ(
            messages.entries[0].text.rfind("The pasted text was not entered in the matrix.\r", 0),
            0u);
        EXPECT_NE(messages.entries[0].text.find("\"Memory\""), std::string::npos);
        EXPECT_EQ(form.cell(1, 2)->text(), "0.1");
        EXPECT_EQ(form.cell(1, 3)->text(), "0.000");
        EXPECT_EQ(form.cell(2, 3)->text(), "0.000");

        // Seven numbers fit neither layout of 3 variables (3, 6 or 9).
        messages.Clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("0.1 0.2 0.3 0.4 0.5 0.6 0.7"));
        QTest::keyClick(form.cell(1, 2), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(messages.Count(Kind::Warning), 1u);
        EXPECT_NE(messages.entries[0].text.find("holds 7 numbers"), std::string::npos);
        EXPECT_EQ(form.cell(1, 3)->text(), "0.000");
        form.returnToWorksheet();
    }));
}

// A 3 MB token held the form for about a minute and was quoted whole in
// the warning: it is refused by its size at once, and the cell keeps its
// text.
TEST_F(MatrixFormTest, AHugePasteIsRefusedByItsSize) {
    QGuiApplication::clipboard()->setText(QString(3 << 20, QLatin1Char('7')));
    ASSERT_TRUE(Edit(3, [&](SqMatFrm& form) {
        TypeCells(form, {{1, 2, "0.1"}});
        QTest::keyClick(form.cell(1, 2), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(messages.entries,
                  (std::vector<Entry>{{Kind::Warning,
                                       "The pasted text was not entered in the matrix.\rThe "
                                       "pasted text is 3 MiB long, more than the 64 KiB a "
                                       "correlation matrix can take."}}));
        EXPECT_EQ(form.cell(1, 2)->text(), "0.1");
        form.returnToWorksheet();
    }));
}

TEST_F(MatrixFormTest, ASingleValueIsPastedIntoTheCellAsUsual) {
    QGuiApplication::clipboard()->setText(QStringLiteral(" 0.25\n"));
    ASSERT_TRUE(Edit(3, [&](SqMatFrm& form) {
        MatrixCell* target = form.cell(1, 3);
        target->setFocus();
        target->selectAll();
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(target->text(), "0.25");
        EXPECT_EQ(form.cell(1, 2)->text(), "0.000");
        EXPECT_TRUE(messages.entries.empty());
        form.returnToWorksheet();
    }));
}

TEST_F(MatrixFormTest, DimensionsOutsideOneToFiftyAreRefused) {
    EXPECT_THROW(
        EditCorrelationMatrix(buffer, {51, 51}, QStringLiteral("x"), nullptr, true, messages),
        std::runtime_error);
    EXPECT_THROW(
        EditCorrelationMatrix(buffer, {0, 0}, QStringLiteral("x"), nullptr, true, messages),
        std::runtime_error);
}

}  // namespace
