// A block copied from a spreadsheet into the summary-statistics grid: where
// its values go, how they are tidied as typed numbers are, and every way a
// block is refused whole, with the value and the reason named.

#include "grid_paste.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<GridPasteCell>;

TEST(GridPasteTest, ABlockIsTextWithATabOrALineBreak) {
    EXPECT_FALSE(IsGridBlock("12.5"));
    EXPECT_FALSE(IsGridBlock("Verbal fluency"));
    EXPECT_FALSE(IsGridBlock(""));
    EXPECT_TRUE(IsGridBlock("12\t13"));
    // One cell copied from a spreadsheet is a value for the cell.
    EXPECT_FALSE(IsGridBlock("12\n"));
    EXPECT_FALSE(IsGridBlock(" 12\t\r\n"));
    EXPECT_FALSE(IsGridBlock("\n\t"));
    EXPECT_TRUE(IsGridBlock("\t50\t10\n"));
    EXPECT_TRUE(IsGridBlock("12\r\n13"));
    EXPECT_TRUE(IsGridBlock("12\r13"));
}

TEST(GridPasteTest, FullRowsFillTheGridFromTheCurrentCell) {
    const GridPaste paste =
        ParseGridPaste("Memory\t50\t10\t31\r\nAge\t45.5\t 16 \t62\r\n", 1, 0, 4);
    ASSERT_TRUE(paste.Accepted) << paste.Problem;
    EXPECT_TRUE(paste.Problem.empty());
    EXPECT_EQ(paste.Cells, (Cells{{1, 0, "Memory"},
                                  {2, 0, "50"},
                                  {3, 0, "10"},
                                  {4, 0, "31"},
                                  {1, 1, "Age"},
                                  {2, 1, "45.5"},
                                  {3, 1, "16"},  // blanks around a number dropped
                                  {4, 1, "62"}}));
}

TEST(GridPasteTest, FewerColumnsStartAtTheCurrentCell) {
    struct Case {
        const char* text;
        int column;
        int row;
        Cells expected;
    };
    const Case cases[] = {
        // Means and SDs of three variables into rows 1 to 3.
        {"45\t16\n13.5\t3\n48\t9.5\n",
         2,
         1,
         {{2, 1, "45"}, {3, 1, "16"}, {2, 2, "13.5"}, {3, 2, "3"}, {2, 3, "48"}, {3, 3, "9.5"}}},
        // One column of scores, LF line ends, no final line break.
        {"31\n62", 4, 2, {{4, 2, "31"}, {4, 3, "62"}}},
        // One cell from a spreadsheet replaces the cell.
        {"-1.25\n", 3, 0, {{3, 0, "-1.25"}}},
        // Rows of different lengths, an empty value empties its cell, and
        // a name keeps its blanks.
        {"Verbal IQ \t\t12\r\nPIQ",
         1,
         3,
         {{1, 3, "Verbal IQ "}, {2, 3, ""}, {3, 3, "12"}, {1, 4, "PIQ"}}},
        // A name of exactly 12 characters, counted in characters.
        {"Wortflüssigk\t1", 1, 0, {{1, 0, "Wortflüssigk"}, {2, 0, "1"}}},
        {"abcdefghijkl\t-", 1, 0, {{1, 0, "abcdefghijkl"}, {2, 0, "-"}}},
    };
    for (const Case& c : cases) {
        const GridPaste paste = ParseGridPaste(c.text, c.column, c.row, 5);
        ASSERT_TRUE(paste.Accepted) << c.text << ": " << paste.Problem;
        EXPECT_EQ(paste.Cells, c.expected) << c.text;
    }
}

TEST(GridPasteTest, ABlockWithAnyRefusedValueIsRefusedWhole) {
    const std::string head = "The pasted block was not entered; the grid is unchanged.\r";
    struct Case {
        const char* text;
        int column;
        int row;
        std::string problem;
    };
    const Case cases[] = {
        {"Memory\t50\t10\t31\nAge\t4S\t16\t62", 1, 0,
         "\"4S\" for Var No.2, Mean: Enter numeric data only."},
        {"1\t2\n3\t1234567", 2, 2,
         "\"1234567\" for Var No.4, SD: Maximum length of input is 6 characters."},
        {"1e3\n", 4, 0, "\"1e3\" for Var No.1, Case's Score: Enter numeric data only."},
        {"12\t1 000", 2, 0, "\"1 000\" for Var No.1, SD: Enter numeric data only."},
        // Taken as 1.234 before, without a word: a thousand times too small
        // if the comma separated thousands.
        {"Age\t1,234\t16", 1, 1,
         "\"1,234\" for Var No.2, Mean: a comma may be a thousands separator or a decimal "
         "comma, so the number is not clear. Enter it with a full stop as the decimal point "
         "and without thousands separators."},
        {"45,5", 2, 0,
         "\"45,5\" for Var No.1, Mean: a comma may be a thousands separator or a decimal "
         "comma, so the number is not clear. Enter it with a full stop as the decimal point "
         "and without thousands separators."},
        {"Long name here\t1", 1, 1,
         "\"Long name here\" for Var No.2, Variable Name: a name may hold at most 12 "
         "characters."},
        {"Bell\a\t1", 1, 0,
         // The message shows the control character, never the raw byte.
         "\"Bell\\x07\" for Var No.1, Variable Name: a name may not hold control characters."},
        {"1\t2\t3\t4", 2, 0,
         "Row 1 of the block holds 4 values, but from the Mean column on the grid has room "
         "for 3."},
        {"1\n2\t3", 4, 0,
         "Row 2 of the block holds 2 values, but from the Case's Score column on the grid "
         "has room for 1."},
        {"1\n2\n3", 2, 2,
         "The block holds 3 rows, but from Var No.3 on the grid has 2 rows. Raise the number "
         "of predictor variables first."},
        {"1\n2", 2, 3,
         "The block holds 2 rows, but from Var No.4 on the grid has 1 row. Raise the number "
         "of predictor variables first."},
    };
    for (const Case& c : cases) {
        const GridPaste paste = ParseGridPaste(c.text, c.column, c.row, 4);
        EXPECT_FALSE(paste.Accepted) << c.text;
        EXPECT_TRUE(paste.Cells.empty()) << c.text;
        EXPECT_EQ(paste.Problem, head + c.problem);
    }
}

}  // namespace

namespace {

// The published equation's grid: one more numeric column, the
// coefficients, between the name and the mean.
const std::vector<std::string> kEquationHeadings = {"Variable Name", "Beta", "Mean", "SD",
                                                    "Case's Score"};

TEST(GridPasteTest, TheEquationGridTakesFiveColumnsNamedByItsHeadings) {
    const GridPaste paste =
        ParseGridPaste("Age\t-0.21\t58.3\t14.9\t71\n", 1, 1, 3, kEquationHeadings);
    ASSERT_TRUE(paste.Accepted) << paste.Problem;
    EXPECT_EQ(
        paste.Cells,
        (Cells{{1, 1, "Age"}, {2, 1, "-0.21"}, {3, 1, "58.3"}, {4, 1, "14.9"}, {5, 1, "71"}}));

    const GridPaste wide =
        ParseGridPaste("Age\t-0.21\t58.3\t14.9\t71\t3\n", 1, 1, 3, kEquationHeadings);
    EXPECT_FALSE(wide.Accepted);
    EXPECT_NE(wide.Problem.find("holds 6 values, but from the Variable Name column on the grid "
                                "has room for 5."),
              std::string::npos)
        << wide.Problem;
    const GridPaste bad = ParseGridPaste("x1\t2\n", 2, 1, 3, kEquationHeadings);
    EXPECT_NE(bad.Problem.find("\"x1\" for Var No.2, Beta: Enter numeric data only."),
              std::string::npos)
        << bad.Problem;
}

// The equation's grid takes numbers in full: a block of long numbers is
// taken as it is; one that breaks the full-number rule is refused.
TEST(GridPasteTest, TheEquationGridTakesNumbersInFull) {
    const GridPaste paste =
        ParseGridPaste("Age\t-0.2104567\t58.3333\t14.9\t71\n", 1, 1, 3, kEquationHeadings, true);
    ASSERT_TRUE(paste.Accepted) << paste.Problem;
    EXPECT_EQ(
        paste.Cells,
        (Cells{
            {1, 1, "Age"}, {2, 1, "-0.2104567"}, {3, 1, "58.3333"}, {4, 1, "14.9"}, {5, 1, "71"}}));
    // The same block on the summary grid's rule is refused.
    EXPECT_FALSE(ParseGridPaste("-0.2104567\t58.3\n", 2, 1, 3, kEquationHeadings, false).Accepted);
    const GridPaste bad = ParseGridPaste("1.2.3\t2\n", 2, 1, 3, kEquationHeadings, true);
    EXPECT_FALSE(bad.Accepted);
    EXPECT_NE(bad.Problem.find("at most 15 significant digits"), std::string::npos) << bad.Problem;
}

// One value for the name cell being edited: the line breaks of a copied
// cell are dropped (they went into the name, and the saved file then held
// an extra line); what a saved file could not hold is refused.
TEST(PastedNameTest, DropsACopiedCellsLineBreaksAndRefusesWhatAFileCannotHold) {
    const struct {
        std::string text;
        std::optional<std::string> name;
        std::string problem;
    } cases[] = {
        {"Memory\r\n", "Memory", ""},
        {"\nMemory\n", "Memory", ""},
        {"  Memory  \r", "  Memory  ", ""},          // blanks are kept, as typed
        {"Vocabulary size", "Vocabulary size", ""},  // long names draw the typed warning
        {std::string(320, 'n'), std::string(320, 'n'), ""},
        {"a\x1B[2Jb", std::nullopt,
         "The pasted name was not entered.\r\"a\\x1B[2Jb\": a name may not hold control "
         "characters."},
        {"Mem\rory", std::nullopt,
         "The pasted name was not entered.\r\"Mem\\rory\": a name may not hold control "
         "characters."},
        {"Years\xC2\x9B", std::nullopt,
         "The pasted name was not entered.\r\"Years\\u009B\": a name may not hold control "
         "characters."},
        {std::string(321, 'n'), std::nullopt,
         "The pasted name was not entered.\r\"" + std::string(40, 'n') +
             "...\": a name may hold at most 320 characters."},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_EQ(PastedName(c.text, problem), c.name) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }
}

TEST(GridPasteTest, AMessageQuotesAtMostFortyCharactersOfAValue) {
    const std::string longValue(5000, '7');
    const GridPaste paste = ParseGridPaste(longValue + "\t1\n", 2, 0, 2);
    ASSERT_FALSE(paste.Accepted);
    EXPECT_NE(paste.Problem.find("\"" + std::string(40, '7') + "...\" for Var No.1"),
              std::string::npos)
        << paste.Problem.substr(0, 200);
    EXPECT_LT(paste.Problem.size(), 200u);
    // Forty characters of a name in letters of two bytes each are kept whole.
    std::string name;
    for (int i = 0; i < 41; ++i) name += "\xC3\xA4";
    const GridPaste names = ParseGridPaste(name + "\t1\n", 1, 0, 2);
    EXPECT_NE(names.Problem.find("\"" + name.substr(0, 80) + "...\""), std::string::npos)
        << names.Problem;
}

}  // namespace
