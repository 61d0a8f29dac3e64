// The item reader's handling of line ends, separators and the end of the
// file, and the line each item stood on.

#include "summary_file_reader.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(SummaryFileReader, NumbersSkipBlanksTabsAndLineEndsAndTheRestOfTheLine) {
    std::istringstream in(" \t1 rest of line\r\n\r\n\t 2\n\r3\r4x\n");
    SummaryFileReader reader(in);
    const auto a = reader.ReadNumber();
    EXPECT_TRUE(a.Valid);
    EXPECT_EQ(a.Value, 1.0);
    EXPECT_EQ(a.Line, 1);
    const auto b = reader.ReadNumber();
    EXPECT_EQ(b.Value, 2.0);
    EXPECT_EQ(b.Line, 3);  // the empty CR LF line 2 was passed over
    const auto c = reader.ReadNumber();
    EXPECT_EQ(c.Value, 3.0);
    EXPECT_EQ(c.Line, 5);  // LF then CR: two line ends, not one
    const auto d = reader.ReadNumber();
    EXPECT_FALSE(d.Valid);
    EXPECT_EQ(d.Text, "4x");
    EXPECT_EQ(d.Line, 6);
    // At the end: 0 without fault, and empty text lines.
    const auto e = reader.ReadNumber();
    EXPECT_TRUE(e.Valid);
    EXPECT_EQ(e.Value, 0.0);
    EXPECT_EQ(e.Text, "");
    EXPECT_EQ(reader.ReadLine(), "");
}

TEST(SummaryFileReader, LinesKeepBlanksAndEndAtAnyLineEnd) {
    std::istringstream in("  a b \r\nsecond\rthird\nfourth");
    SummaryFileReader reader(in);
    EXPECT_EQ(reader.ReadLine(), "  a b ");
    EXPECT_EQ(reader.ReadLine(), "second");
    EXPECT_EQ(reader.ReadLine(), "third");
    EXPECT_EQ(reader.CurrentLine(), 4);
    EXPECT_EQ(reader.ReadLine(), "fourth");
    EXPECT_EQ(reader.ReadLine(), "");
}

TEST(SummaryFileReader, CharacterTwentySixEndsTheFileForGood) {
    std::istringstream in(
        std::string("ab\x1a"
                    "cd\r\n5\r\n"));
    SummaryFileReader reader(in);
    EXPECT_EQ(reader.ReadLine(), "ab");
    EXPECT_EQ(reader.ReadLine(), "");
    const auto n = reader.ReadNumber();
    EXPECT_TRUE(n.Valid);
    EXPECT_EQ(n.Value, 0.0);
}

TEST(SummaryFileReader, EachItemKnowsItsLineAlsoPastTheEnd) {
    // "1", an empty line, "x y", then a last line "2" without a line end:
    // past the end each further item takes the next line of its own.
    std::istringstream in("1\r\n\r\nx y\n2");
    SummaryFileReader reader(in);
    EXPECT_EQ(reader.ReadNumber().Line, 1);
    EXPECT_EQ(reader.ReadLine(), "");
    EXPECT_EQ(reader.LastItemLine(), 2);
    EXPECT_EQ(reader.ReadLine(), "x y");
    EXPECT_EQ(reader.LastItemLine(), 3);
    EXPECT_EQ(reader.ReadNumber().Line, 4);
    EXPECT_EQ(reader.ReadLine(), "");
    EXPECT_EQ(reader.LastItemLine(), 5);
    const auto missing = reader.ReadNumber();
    EXPECT_TRUE(missing.Valid);
    EXPECT_EQ(missing.Line, 6);
    EXPECT_EQ(reader.ReadLine(), "");
    EXPECT_EQ(reader.LastItemLine(), 7);

    // A file that ends with its line end: the next item is on the line after.
    std::istringstream ended("5\r\n");
    SummaryFileReader second(ended);
    EXPECT_EQ(second.ReadNumber().Line, 1);
    EXPECT_EQ(second.ReadNumber().Line, 2);
    EXPECT_EQ(second.ReadLine(), "");
    EXPECT_EQ(second.LastItemLine(), 3);
}

}  // namespace
