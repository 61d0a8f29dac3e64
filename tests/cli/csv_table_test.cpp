// Tests of the CSV reader and writer and of the strict number reader.
// Expected values are worked out by hand from RFC 4180's rules.

#include "csv_table.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace {

struct ParseCase {
    const char* Name;
    std::string Text;
    // Each record's fields, and the physical line on which it starts.
    std::vector<std::vector<std::string>> Fields;
    std::vector<int> Lines;
};

class CsvParse : public testing::TestWithParam<ParseCase> {};

TEST_P(CsvParse, SplitsRecordsAndFields) {
    const ParseCase& c = GetParam();
    const std::vector<CsvRecord> records = ParseCsv(c.Text);
    ASSERT_EQ(records.size(), c.Fields.size());
    for (std::size_t r = 0; r < records.size(); ++r) {
        EXPECT_FALSE(records[r].Error) << records[r].Error->Message;
        EXPECT_EQ(records[r].Line, c.Lines[r]) << "record " << r;
        std::vector<std::string> texts;
        for (const CsvField& f : records[r].Fields) texts.push_back(f.Text);
        EXPECT_EQ(texts, c.Fields[r]) << "record " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rfc4180, CsvParse,
    testing::Values(ParseCase{"LfLines", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
                    ParseCase{"CrLfLines", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
                    ParseCase{"LoneCr", "a,b\r1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
                    ParseCase{"NoFinalLineEnd", "a\n1,2", {{"a"}, {"1", "2"}}, {1, 2}},
                    ParseCase{"EmptyFields", ",x,\n", {{"", "x", ""}}, {1}},
                    ParseCase{"QuotedComma", "\"a,b\",c\n", {{"a,b", "c"}}, {1}},
                    ParseCase{
                        "DoubledQuotes", "\"say \"\"hi\"\"\",2\n", {{"say \"hi\"", "2"}}, {1}},
                    ParseCase{"EmptyQuoted", "\"\",2\n", {{"", "2"}}, {1}},
                    // Line breaks inside quotes are kept and counted: the quoted field
                    // spans lines 2 to 4, so the next record starts on line 5.
                    ParseCase{"QuotedLineBreaks",
                              "h\n\"one\r\ntwo\nthree\",1\nnext,2\n",
                              {{"h"}, {"one\r\ntwo\nthree", "1"}, {"next", "2"}},
                              {1, 2, 5}},
                    ParseCase{"EmptyLinesAreNoRecords", "a\n\n\r\n\nb\n\n", {{"a"}, {"b"}}, {1, 5}},
                    ParseCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBFid,x\n", {{"id", "x"}}, {1}},
                    ParseCase{"BlanksKept", " a , b \n", {{" a ", " b "}}, {1}},
                    ParseCase{"EmptyText", "", {}, {}}),
    [](const testing::TestParamInfo<ParseCase>& p) { return std::string(p.param.Name); });

struct FaultCase {
    const char* Name;
    std::string Text;
    int FaultRecord;  // index of the record with the fault
    int Line;
    int Column;
    const char* Message;
    std::size_t Records;  // records found in all
};

class CsvFault : public testing::TestWithParam<FaultCase> {};

TEST_P(CsvFault, MarksTheRecordAndReadsOn) {
    const FaultCase& c = GetParam();
    const std::vector<CsvRecord> records = ParseCsv(c.Text);
    ASSERT_EQ(records.size(), c.Records);
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (static_cast<int>(r) != c.FaultRecord) {
            EXPECT_FALSE(records[r].Error) << "record " << r;
            continue;
        }
        ASSERT_TRUE(records[r].Error);
        // Nothing past the bounds is held.
        std::size_t kept = 0;
        for (const CsvField& f : records[r].Fields) kept += f.Text.size();
        EXPECT_LE(kept, kLongestCsvRecord);
        EXPECT_LE(records[r].Fields.size(), static_cast<std::size_t>(kMostCsvFields));
        EXPECT_EQ(records[r].Error->Line, c.Line);
        EXPECT_EQ(records[r].Error->Column, c.Column);
        EXPECT_EQ(records[r].Error->Message, c.Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CsvFault,
    testing::Values(FaultCase{"QuoteInUnquotedField", "h\nab\"c,1\nok,2\n", 1, 2, 1,
                              "a quote inside a field that does not begin with a quote: \"ab\"c\"",
                              3},
                    FaultCase{"TextAfterClosingQuote", "h\n1,\"ab\"x,2\nok\n", 1, 2, 2,
                              "text after the closing quote of a field: \"ab\"x...", 3},
                    // The open quote swallows the rest of the text, as RFC 4180 reads it.
                    FaultCase{"UnclosedQuote", "h\nok,1\n\"open,2\nmore\n", 2, 3, 1,
                              "a quoted field is not closed before the end of the file", 3},
                    // A line of more than 1 MiB, or of more than 1000 fields, is
                    // refused where it passes the bound; the next record is read
                    // as usual, also after a quoted field that spans lines.
                    FaultCase{"OverlongLine",
                              "h\n1," + std::string(kLongestCsvRecord, 'x') + ",2\nok,3\n", 1, 2, 2,
                              "the line is longer than the 1048576 characters a line of the "
                              "table can have",
                              3},
                    FaultCase{"OverlongQuotedFieldOverLines",
                              "h\n\"" + std::string(600000, 'a') + "\n" + std::string(600000, 'b') +
                                  "\",1\nok,2\n",
                              1, 3, 1,
                              "the line is longer than the 1048576 characters a line of the "
                              "table can have",
                              3},
                    FaultCase{"TooManyFields", "h\n" + std::string(1000, ',') + "\nok,2\n", 1, 2,
                              1001,
                              "the line holds more than the 1000 fields a line of the table "
                              "can have",
                              3}),
    [](const testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.Name); });

// Read from a stream in pieces of 64 KiB, a table gives the same records
// as read whole, whichever character falls on the pieces' border: a CR LF,
// a doubled quote, a quoted line break, an unclosed quote at the end.
TEST(CsvStream, GivesTheRecordsOfTheWholeTextWhereverThePiecesEnd) {
    const std::string tail =
        "\"a\"\"b\",\"c\r\nd\"\r\ne,1\r\n\r\nx\"y,2\n\"q\"z,3\r\n\"open,4\r\nrest";
    for (std::size_t shift = 0; shift < 24; ++shift) {
        const std::size_t padding = (1 << 16) - 8 - tail.size() / 2 + shift;
        const std::string text = "\xEF\xBB\xBFh,x\n" + std::string(padding, 'P') + ",1\n" + tail;
        const std::vector<CsvRecord> whole = ParseCsv(text);
        std::istringstream in(text);
        CsvReader reader(in);
        std::vector<CsvRecord> streamed;
        while (std::optional<CsvRecord> record = reader.Next()) streamed.push_back(*record);
        EXPECT_EQ(reader.Consumed(), text.size());
        ASSERT_EQ(streamed.size(), whole.size()) << shift;
        for (std::size_t r = 0; r < whole.size(); ++r) {
            EXPECT_EQ(streamed[r].Line, whole[r].Line) << shift << " " << r;
            ASSERT_EQ(streamed[r].Fields.size(), whole[r].Fields.size()) << shift << " " << r;
            for (std::size_t f = 0; f < whole[r].Fields.size(); ++f) {
                EXPECT_EQ(streamed[r].Fields[f].Text, whole[r].Fields[f].Text);
                EXPECT_EQ(streamed[r].Fields[f].Line, whole[r].Fields[f].Line);
            }
            ASSERT_EQ(streamed[r].Error.has_value(), whole[r].Error.has_value()) << shift;
            if (whole[r].Error) {
                EXPECT_EQ(streamed[r].Error->Message, whole[r].Error->Message);
            }
        }
        // The pieces moved the tail over the border, and it was parsed.
        EXPECT_EQ(whole.back().Fields.front().Text, "open,4\r\nrest");
    }
}

TEST(CsvQuote, QuotesOnlyWhenNeededAndReadsBack) {
    EXPECT_EQ(CsvQuote("plain id"), "plain id");
    EXPECT_EQ(CsvQuote("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvQuote("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvQuote("two\nlines"), "\"two\nlines\"");
    EXPECT_EQ(CsvQuote("cr\r"), "\"cr\r\"");
    // Control characters and bytes that are not UTF-8 (a name in
    // Windows-1252) are quoted, so that no reader splits, trims or
    // re-encodes the field by accident; the bytes themselves are kept.
    EXPECT_EQ(CsvQuote("a\tb"), "\"a\tb\"");
    EXPECT_EQ(CsvQuote(std::string("nul\0", 4)), std::string("\"nul\0\"", 6));
    EXPECT_EQ(CsvQuote("del\x7F"), "\"del\x7F\"");
    EXPECT_EQ(CsvQuote("Ged\xE4"
                       "chtnis"),
              "\"Ged\xE4"
              "chtnis\"");
    EXPECT_EQ(CsvQuote("Ged\xC3\xA4"
                       "chtnis"),
              "Ged\xC3\xA4"
              "chtnis");
    for (const std::string id : {"a,b", "\"", "x\r\ny", "\"\"\"", ",", "tail\"", "a\tb", "\x01",
                                 "Ged\xE4"
                                 "chtnis",
                                 "\xFF\xFE"}) {
        const auto records = ParseCsv(CsvQuote(id) + ",1\n");
        ASSERT_EQ(records.size(), 1u) << id;
        EXPECT_FALSE(records[0].Error);
        EXPECT_EQ(records[0].Fields[0].Text, id);
    }
}

struct NumberCase {
    const char* Text;
    bool Valid;
    double Value;
};

class CsvNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(CsvNumber, ReadsDecimalNotationOnly) {
    const NumberCase& c = GetParam();
    const std::optional<double> value = ParseCsvNumber(c.Text);
    ASSERT_EQ(value.has_value(), c.Valid) << '"' << c.Text << '"';
    if (c.Valid) {
        EXPECT_EQ(*value, c.Value) << c.Text;
    }  // exact: correctly rounded reading
}

INSTANTIATE_TEST_SUITE_P(Table, CsvNumber,
                         testing::Values(NumberCase{"31", true, 31}, NumberCase{"-2.5", true, -2.5},
                                         NumberCase{"0.1", true, 0.1}, NumberCase{" 12 ", true, 12},
                                         NumberCase{"\t7", true, 7}, NumberCase{"1e3", true, 1000},
                                         NumberCase{"2.5E-1", true, 0.25},
                                         NumberCase{".5", true, 0.5}, NumberCase{"5.", true, 5},
                                         NumberCase{"-0", true, -0.0}, NumberCase{"", false, 0},
                                         NumberCase{"  ", false, 0}, NumberCase{"1,5", false, 0},
                                         NumberCase{"1.2.3", false, 0}, NumberCase{"+1", false, 0},
                                         NumberCase{"12abc", false, 0}, NumberCase{"nan", false, 0},
                                         NumberCase{"inf", false, 0}, NumberCase{"-inf", false, 0},
                                         NumberCase{"infinity", false, 0},
                                         NumberCase{"1e999", false, 0},
                                         NumberCase{"0x10", false, 0}, NumberCase{"1 2", false, 0},
                                         NumberCase{"-", false, 0}, NumberCase{"e5", false, 0}));

TEST(DisplayText, ShowsControlCharactersAndCutsLongTexts) {
    EXPECT_EQ(DisplayText("a\tb\r\n\x01\x7F"), "a\\tb\\r\\n\\x01\\x7F");
    EXPECT_EQ(DisplayText(std::string(41, 'x')), std::string(40, 'x') + "...");
    EXPECT_EQ(DisplayText(std::string(40, 'x')), std::string(40, 'x'));
}

}  // namespace
