// The file's number notation and the item reader's handling of line ends,
// separators and the end of the file.

#include "summary_file_reader.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(ParseFileNumber, DecimalNotationOnly) {
    struct Case {
        const char* text;
        bool valid;
        double value;  // exact: each is the double nearest the decimal text
    } cases[] = {
        {"1", true, 1.0},      {"-0.5", true, -0.5}, {"+2", true, 2.0},
        {"1.", true, 1.0},     {".5", true, 0.5},    {"0.457", true, 0.457},
        {"1e3", true, 1000.0}, {"1E-2", true, 0.01}, {"-2.5e+1", true, -25.0},
        {"007", true, 7.0},    {"", false, 0},       {"-", false, 0},
        {".", false, 0},       {"abc", false, 0},    {"1,5", false, 0},
        {"1.2.3", false, 0},   {"--1", false, 0},    {"+-1", false, 0},
        {"1e", false, 0},      {"1e+", false, 0},    {"e5", false, 0},
        {"inf", false, 0},     {"nan", false, 0},    {"-infinity", false, 0},
        {"0x10", false, 0},    {"1e400", false, 0},  {"1d", false, 0},
        {"1 ", false, 0},
    };
    for (const Case& c : cases) {
        double value = -99.0;
        EXPECT_EQ(ParseFileNumber(c.text, value), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(value, c.value) << c.text;
        } else {
            EXPECT_EQ(value, -99.0) << c.text;  // untouched on failure
        }
    }
}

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

}  // namespace
