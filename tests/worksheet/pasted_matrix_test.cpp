// Tests of reading a pasted correlation matrix. Every expected matrix is
// the example correlation matrix of four variables written out by hand:
//   r12 = -0.40, r13 = 0.35, r14 = 0.50, r23 = -0.20, r24 = 0.10, r34 = 0.45.
// Values are compared exactly: each is parsed from the same decimal text
// as the expectation.

#include "pasted_matrix.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

constexpr double kExample[4][4] = {
    {1.0, -0.40, 0.35, 0.50},
    {-0.40, 1.0, -0.20, 0.10},
    {0.35, -0.20, 1.0, 0.45},
    {0.50, 0.10, 0.45, 1.0},
};

struct AcceptedCase {
    const char* name;
    const char* text;
    PastedLayout layout;
};

// Every layout and separator the form promises to take, each giving the
// example matrix.
const AcceptedCase kAccepted[] = {
    {"TriangleWithoutDiagonalByLines", "-0.40\n0.35 -0.20\n0.50 0.10 0.45",
     PastedLayout::LowerWithoutDiagonal},
    {"TriangleWithoutDiagonalOnOneLine", "-0.40 0.35 -0.20 0.50 0.10 0.45",
     PastedLayout::LowerWithoutDiagonal},
    {"TriangleWithDiagonalTabs", "1\n-0.40\t1\n0.35\t-0.20\t1\n0.50\t0.10\t0.45\t1",
     PastedLayout::LowerWithDiagonal},
    {"TriangleWithDiagonalCrLf", "1.00\r\n-.40 1.00\r\n.35 -.20 1.00\r\n.50 .10 .45 1.00\r\n",
     PastedLayout::LowerWithDiagonal},
    {"FullSquareCommasWithBlanks",
     "1, -0.40, 0.35, 0.50\n-0.40, 1, -0.20, 0.10\n0.35, -0.20, 1, 0.45\n0.50, 0.10, 0.45, 1",
     PastedLayout::FullSquare},
    {"DecimalCommasAndTypographicMinus",
     "\xE2\x88\x92"
     "0,40\n0,35 \xE2\x88\x92"
     "0,20\n0,50 0,10 0,45",
     PastedLayout::LowerWithoutDiagonal},
    {"BlankLinesAndLeadingBlanksIgnored", "\n  -0.40\n\n 0.35  -0.20 \n0.50 0.10 +0.45\n\n",
     PastedLayout::LowerWithoutDiagonal},
};

void PrintTo(const AcceptedCase& c, std::ostream* os) {
    *os << c.name;
}

class PastedMatrixAccepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(PastedMatrixAccepted, GivesTheExampleMatrix) {
    const AcceptedCase& c = GetParam();
    const PastedMatrix pasted = ParsePastedMatrix(c.text, 4);
    ASSERT_TRUE(pasted.Accepted) << pasted.Problem;
    EXPECT_EQ(pasted.Layout, c.layout);
    EXPECT_TRUE(pasted.Problem.empty());
    ASSERT_EQ(pasted.Size, 4);
    for (int r = 1; r <= 4; ++r)
        for (int col = 1; col <= 4; ++col)
            EXPECT_EQ(pasted.At(r, col), kExample[r - 1][col - 1])
                << "row " << r << ", column " << col;
}

INSTANTIATE_TEST_SUITE_P(Layouts, PastedMatrixAccepted, ::testing::ValuesIn(kAccepted),
                         [](const auto& param) { return std::string(param.param.name); });

struct RefusedCase {
    const char* name;
    const char* text;
    const char* problemPart;  // a phrase the reason must contain
};

const RefusedCase kRefused[] = {
    // 5 numbers fit no layout of 4 variables (6, 10 or 16).
    {"WrongCount", "-0.40 0.35 -0.20 0.50 0.10", "holds 5 numbers"},
    {"Heading", "Memory Age Education\n-0.40 0.35 -0.20 0.50 0.10 0.45", "\"Memory\""},
    {"DashOnDiagonal", "-\n-0.40 -\n0.35 -0.20 -\n0.50 0.10 0.45 -", "\"-\""},
    {"TwoSeparators", "-0.40 0.35 -0.20 0.50 0.10 0.4.5", "\"0.4.5\""},
    {"CommaWithoutBlankBetweenNumbers", "-0.40 0.35 -0.20 0.50 0.10,0.45", "\"0.10,0.45\""},
    // Six numbers, but the lines are not the rows of a triangle.
    {"LinesNotRows", "-0.40 0.35\n-0.20 0.50\n0.10 0.45", "not the rows"},
    {"DiagonalNotOne", "2\n-0.40 1\n0.35 -0.20 1\n0.50 0.10 0.45 1", "diagonal"},
    {"SquareNotSymmetric",
     "1 -0.40 0.35 0.50\n-0.40 1 -0.20 0.10\n0.35 -0.25 1 0.45\n0.50 0.10 0.45 1", "not symmetric"},
    {"Empty", "", "holds 0 numbers"},
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class PastedMatrixRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(PastedMatrixRefused, GivesAReasonAndNoValues) {
    const RefusedCase& c = GetParam();
    const PastedMatrix pasted = ParsePastedMatrix(c.text, 4);
    EXPECT_FALSE(pasted.Accepted);
    EXPECT_EQ(pasted.Layout, PastedLayout::None);
    EXPECT_TRUE(pasted.Values.empty());
    EXPECT_NE(pasted.Problem.find(c.problemPart), std::string::npos) << pasted.Problem;
}

INSTANTIATE_TEST_SUITE_P(Texts, PastedMatrixRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PastedMatrix, CountMessageNamesEveryLayout) {
    // For 4 variables: 6 without the diagonal, 10 with it, 16 for the square.
    const PastedMatrix pasted = ParsePastedMatrix("0.1 0.2", 4);
    EXPECT_EQ(pasted.Problem,
              "The pasted text holds 2 numbers. A matrix of 4 variables needs 6 numbers (the lower "
              "triangle without the diagonal), 10 (with the diagonal) or 16 (the full matrix).");
}

TEST(PastedMatrix, TwoVariablesTakeOneOrThreeOrFourNumbers) {
    // n = 2: 1 number without the diagonal, 3 with it, 4 as a square.
    for (const char* text : {"0.25", "1\n0.25 1", "1 0.25\n0.25 1"}) {
        const PastedMatrix pasted = ParsePastedMatrix(text, 2);
        ASSERT_TRUE(pasted.Accepted) << text << ": " << pasted.Problem;
        EXPECT_EQ(pasted.At(2, 1), 0.25);
        EXPECT_EQ(pasted.At(1, 2), 0.25);
        EXPECT_EQ(pasted.At(1, 1), 1.0);
    }
    EXPECT_FALSE(ParsePastedMatrix("0.25", 1).Accepted);
}

// A 3 MB token held the form for a minute and was quoted whole: a text
// over 64 KiB is refused by its size at once, whether one token or many,
// and a token is quoted by its first 40 characters with control
// characters written out.
TEST(PastedMatrix, LongTextsAreRefusedBySizeAndTokensQuotedInPart) {
    const std::string huge(3 << 20, '7');
    for (const std::string& text :
         {huge, "0.1 " + huge,
          std::string(40000, ' ') + "0.5 " + std::string(30000, ' ') + "0.2"}) {
        EXPECT_FALSE(IsSingleValuePaste(text));
        const PastedMatrix pasted = ParsePastedMatrix(text, 4);
        EXPECT_FALSE(pasted.Accepted);
        EXPECT_EQ(pasted.Problem.rfind("The pasted text is ", 0), 0u) << pasted.Problem;
        EXPECT_NE(pasted.Problem.find("more than the 64 KiB a correlation matrix can take."),
                  std::string::npos)
            << pasted.Problem;
    }
    EXPECT_EQ(ParsePastedMatrix(huge, 4).Problem,
              "The pasted text is 3 MiB long, more than the 64 KiB a correlation matrix can "
              "take.");
    EXPECT_TRUE(IsSingleValuePaste(std::string(kLongestPastedMatrix - 4, ' ') + "0.45"));

    const std::string token = "x\x1b[2J" + std::string(60000, 'y');
    const PastedMatrix quoted = ParsePastedMatrix("0.1 " + token, 4);
    EXPECT_EQ(quoted.Problem, "The pasted text holds \"x\\x1B[2J" + std::string(35, 'y') +
                                  "...\", which is not a number. Paste numbers only: no names "
                                  "or headings.");
}

TEST(PastedMatrix, TokenCountSplitsAsTheParser) {
    // The form treats one token as an ordinary paste into the cell.
    EXPECT_EQ(PastedTokenCount(""), 0);
    EXPECT_EQ(PastedTokenCount("  0,45 \n"), 1);  // a decimal comma keeps one number
    EXPECT_EQ(PastedTokenCount("0.45, 0.3"), 2);
    EXPECT_EQ(PastedTokenCount("0.45\t0.3\r\n0.2"), 3);
}

}  // namespace
