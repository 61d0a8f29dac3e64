// Splitting user text into lines: every line-break convention, and the
// final line break that ends a line rather than starting one.

#include "text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    // Ends up as the last part of the test's name through the generator at the end of the file, so
    // it has to be unique in the list and made of letters, digits or underscores, or GoogleTest
    // rejects the suite.
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Case. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SplitTextLinesTest : public ::testing::TestWithParam<Case> {};

TEST_P(SplitTextLinesTest, SplitsAsWritten) {
    EXPECT_EQ(SplitTextLines(GetParam().text), GetParam().lines);
}

// A break closes the line before it, and text after the last break adds one more line if there is
// any: "a\nb\nc" has two breaks and three lines, "a\n\nb\n\n" four breaks and four lines.
INSTANTIATE_TEST_SUITE_P(Texts, SplitTextLinesTest,
                         ::testing::Values(Case{"Empty", "", {}}, Case{"OneLine", "abc", {"abc"}},
                                           Case{"FinalBreakEndsTheLine", "abc\n", {"abc"}},
                                           Case{"LineFeeds", "a\nb\nc", {"a", "b", "c"}},
                                           Case{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                                           Case{"LoneCarriageReturns", "a\rb\r", {"a", "b"}},
                                           Case{"Mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                                           Case{"EmptyLinesKept", "a\n\nb\n\n", {"a", "", "b", ""}},
                                           Case{"OnlyABreak", "\n", {""}},
                                           Case{"CrThenLfIsOneBreak", "\r\n", {""}},
                                           Case{"LfThenCrIsTwoBreaks", "\n\r", {"", ""}},
                                           Case{"BlanksStay", " a \n\tb", {" a ", "\tb"}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
