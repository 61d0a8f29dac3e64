// Damaged saved files: each is read as the desktop program reads it at
// start (leniently: what the file holds is loaded and the user is told
// that it was incomplete) and as an analysis straight from the file takes
// it (completely: any damage is a fault naming the line and what it should
// hold), with the message each gives.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "recording_messages.h"
#include "run_preparation.h"
#include "summary_file.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;
using Reading = SummaryFileReading;

// The 28 lines of the memory example (k = 3, N = 120).
const std::vector<std::string> kMemoryLines = {
    "3",          "120",    "Memory", "50",        "10",    "31",     "Age",
    "45",         "16",     "62",     "Education", "13.5",  "3",      "16",
    "Vocabulary", "48",     "9.5",    "55",        "1.000", "-0.400", "1.000",
    "0.350",      "-0.200", "1.000",  "0.500",     "0.100", "0.450",  "1.000"};

// Its first `count` lines (all by default) with CR LF line ends; line
// `line` (from 1) replaced by `text` when line > 0.
std::string Memory(std::size_t count = 28, int line = 0, const std::string& text = "") {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += (static_cast<int>(i) + 1 == line ? text : kMemoryLines[i]) + "\r\n";
    return bytes;
}

std::string WithLine(int line, const std::string& text) {
    return Memory(28, line, text);
}

struct DamageCase {
    const char* name;
    std::string bytes;
    Reading reading;
    bool loaded;          // DataLoaded
    Kind kind;            // of the one message
    std::string problem;  // after "could not be read: " or "is incomplete: "
};

class SummaryFileDamage : public ::testing::TestWithParam<DamageCase> {
protected:
    TemporaryFolder folder;
    fs::path file = folder.Path() / "Vornex.txt";
    RecordingMessages messages;
};

TEST_P(SummaryFileDamage, GivesItsMessageAndLoadsOrNot) {
    const DamageCase& c = GetParam();
    WriteFile(file, c.bytes);
    const SummaryFileLoad load = LoadSummaryFile(file, messages, c.reading);
    EXPECT_TRUE(load.FileFound);
    EXPECT_EQ(load.DataLoaded, c.loaded);
    const std::string head =
        (c.reading == Reading::Lenient ? "The saved data file \"" : "The file \"") + file.string() +
        "\" ";
    const std::string text =
        c.kind == Kind::Warning
            ? head + "is incomplete: " + c.problem +
                  " What it held has been loaded; the entries it lacks are empty and its "
                  "missing correlations 0."
            : head + "could not be read: " + c.problem;
    EXPECT_EQ(messages.entries, (std::vector<Entry>{{c.kind, text}}));
}

const char* const kThreePredictors = " (a file with 3 predictor variables has 28 lines).";

INSTANTIATE_TEST_SUITE_P(
    Table, SummaryFileDamage,
    ::testing::Values(
        // Cut after 22 lines: analysed with the missing correlations as 0
        // the t value would be -2.0308 instead of -2.4176.
        DamageCase{"CutAfter22Lines", Memory(22), Reading::Complete, false, Kind::Error,
                   std::string("it ends after line 22, but line 23 should hold the correlation "
                               "of variables 3 and 2") +
                       kThreePredictors},
        DamageCase{"CutAfter22LinesOnTheDesktop", Memory(22), Reading::Lenient, true, Kind::Warning,
                   std::string("it ends after line 22, but line 23 should hold the correlation "
                               "of variables 3 and 2") +
                       kThreePredictors},
        DamageCase{"CutInTheGrid", Memory(9), Reading::Complete, false, Kind::Error,
                   std::string("it ends after line 9, but line 10 should hold the case's score "
                               "on variable 2") +
                       kThreePredictors},
        DamageCase{"OnlyTheFirstLine", Memory(1), Reading::Complete, false, Kind::Error,
                   "it ends after line 1, but line 2 should hold the sample size."},
        DamageCase{"Empty", "", Reading::Complete, false, Kind::Error, "it is empty."},
        DamageCase{"OnlyAByteOrderMark", "\xEF\xBB\xBF", Reading::Complete, false, Kind::Error,
                   "it is empty."},
        // A character of code 26 inside a number ("-0.4\x1a00"): analysed
        // as -0.4 with the rest of the file gone, t would be -1.5670.
        DamageCase{"EndMarkInANumber",
                   WithLine(20,
                            "-0.4\x1a"
                            "00"),
                   Reading::Complete, false, Kind::Error,
                   "line 20 holds \"-0.4\\x1A00\", which is not a number."},
        DamageCase{"EndMarkInANumberOnTheDesktop",
                   WithLine(20,
                            "-0.4\x1a"
                            "00"),
                   Reading::Lenient, true, Kind::Warning,
                   std::string("a character of code 26 on line 20 ends it, but line 21 should "
                               "hold the correlation of variable 2 with itself") +
                       kThreePredictors},
        DamageCase{"TextAfterAnEndMark", Memory() + "\x1a" + "more", Reading::Complete, false,
                   Kind::Error,
                   "line 29 holds \"\\x1Amore\", but a file with 3 predictor variables ends at "
                   "line 28."},
        DamageCase{"OneLineTooMany", Memory() + "0.5\r\n", Reading::Complete, false, Kind::Error,
                   "line 29 holds \"0.5\", but a file with 3 predictor variables ends at line 28."},
        // A line too many in the grid shifts the triangle down by one:
        // caught at the diagonal, which the desktop program passes over.
        DamageCase{"ExtraGridLine", WithLine(5, "10\r\nextra"), Reading::Complete, false,
                   Kind::Error,
                   "line 19 holds \"55\", but a variable's correlation with itself (the "
                   "matrix's diagonal) must be 1."},
        DamageCase{"EmptyPredictorCountLine", WithLine(1, ""), Reading::Complete, false,
                   Kind::Error,
                   "line 1 is empty, but it should hold the number of predictor variables."},
        DamageCase{"EmptyLineBeforeTheSampleSize", "3\r\n\r\n" + Memory().substr(3),
                   Reading::Complete, false, Kind::Error,
                   "line 2 is empty, but it should hold the sample size."},
        DamageCase{"WordsAfterANumber", WithLine(2, "120 people"), Reading::Complete, false,
                   Kind::Error, "line 2 holds \"120 people\", which is not a number."},
        // k = 0 is refused at its own line, not at the line 7 ("Age") where
        // the layout of such a k expects a correlation.
        DamageCase{"NoPredictors", WithLine(1, "0"), Reading::Complete, false, Kind::Error,
                   "line 1 holds \"0\", but the number of predictor variables must be from 1 to "
                   "19."},
        DamageCase{"NoPredictorsOnTheDesktop", WithLine(1, "0"), Reading::Lenient, false,
                   Kind::Error,
                   "line 1 holds \"0\", but the number of predictor variables must be from 1 to "
                   "19."},
        DamageCase{"FractionalSampleSize", WithLine(2, "123456.7"), Reading::Complete, false,
                   Kind::Error,
                   "line 2 holds \"123456.7\", but the sample size must be a whole number."},
        DamageCase{"FractionalSampleSizeOnTheDesktop", WithLine(2, "123456.7"), Reading::Lenient,
                   false, Kind::Error,
                   "line 2 holds \"123456.7\", but the sample size must be a whole number."},
        DamageCase{"EscapeSequenceInAName", WithLine(7, "\x1b[2JAge"), Reading::Complete, false,
                   Kind::Error,
                   "line 7 holds \"\\x1B[2JAge\", which holds a control character (code 27)."},
        DamageCase{"EscapeSequenceInANameOnTheDesktop", WithLine(7, "\x1b[2JAge"), Reading::Lenient,
                   false, Kind::Error,
                   "line 7 holds \"\\x1B[2JAge\", which holds a control character (code 27)."},
        DamageCase{"BellInAMean",
                   WithLine(8,
                            "4\x07"
                            "5"),
                   Reading::Complete, false, Kind::Error,
                   "line 8 holds \"4\\x075\", which holds a control character (code 7)."},
        DamageCase{"CorrelationTooSmallToStore", WithLine(20, "1e-400"), Reading::Complete, false,
                   Kind::Error, "line 20 holds \"1e-400\", which is too small to store."},
        DamageCase{"CorrelationTooSmallOnTheDesktop", WithLine(20, "1e-400"), Reading::Lenient,
                   false, Kind::Error, "line 20 holds \"1e-400\", which is too small to store."},
        DamageCase{"SampleSizeTooLargeToStore", WithLine(2, "1e999"), Reading::Complete, false,
                   Kind::Error, "line 2 holds \"1e999\", which is too large to store."},
        // A long token is quoted by its first 40 characters.
        DamageCase{"HugeToken", WithLine(2, std::string(500000, '1') + "x"), Reading::Complete,
                   false, Kind::Error,
                   "line 2 holds \"" + std::string(40, '1') + "...\", which is not a number."},
        DamageCase{"HugeTokenOnTheDesktop", WithLine(2, std::string(500000, '1') + "x"),
                   Reading::Lenient, false, Kind::Error,
                   "line 2 holds \"" + std::string(40, '1') + "...\", which is not a number."}),
    [](const ::testing::TestParamInfo<DamageCase>& row) { return row.param.name; });

// A file cut after a line names the same missing line whether or not its
// last line kept its line end, in both ways of reading.
TEST(SummaryFileCut, NamesTheMissingLineWithAndWithoutTheFinalLineEnd) {
    struct Case {
        std::size_t lines;
        std::string problem;
    } cases[] = {
        {1, "it ends after line 1, but line 2 should hold the sample size"},
        {2, "it ends after line 2, but line 3 should hold the name of variable 1" +
                std::string(kThreePredictors)},
        {3, "it ends after line 3, but line 4 should hold the mean of variable 1" +
                std::string(kThreePredictors)},
        {18,
         "it ends after line 18, but line 19 should hold the correlation of variable 1 "
         "with itself" +
             std::string(kThreePredictors)},
        {20,
         "it ends after line 20, but line 21 should hold the correlation of variable 2 "
         "with itself" +
             std::string(kThreePredictors)},
    };
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Vornex.txt";
    for (const Case& c : cases) {
        const std::string ended = Memory(c.lines);
        for (const std::string& bytes :
             {ended, ended.substr(0, ended.size() - 2), ended.substr(0, ended.size() - 1)}) {
            for (const Reading reading : {Reading::Lenient, Reading::Complete}) {
                WriteFile(file, bytes);
                RecordingMessages messages;
                LoadSummaryFile(file, messages, reading);
                ASSERT_EQ(messages.entries.size(), 1u) << c.lines;
                EXPECT_NE(messages.entries[0].text.find(c.problem), std::string::npos)
                    << "lines " << c.lines << ", " << bytes.size()
                    << " bytes: " << messages.entries[0].text;
            }
        }
    }
}

class SummaryFileReading : public ::testing::Test {
protected:
    SummaryFileLoad Load(const std::string& bytes, Reading reading) {
        WriteFile(file, bytes);
        return LoadSummaryFile(file, messages, reading);
    }
    TemporaryFolder folder;
    fs::path file = folder.Path() / "Vornex.txt";
    RecordingMessages messages;
};

// A whole file reads the same both ways; so does one with a byte order
// mark (Notepad's UTF-8), empty lines after the last line, or a final
// character of code 26 (DOS programs' end of a text file).
TEST_F(SummaryFileReading, WholeFilesReadTheSameBothWays) {
    const SummaryFileLoad reference = Load(Memory(), Reading::Lenient);
    ASSERT_TRUE(reference.DataLoaded);
    const std::string variants[] = {Memory(), "\xEF\xBB\xBF" + Memory(), Memory() + "\r\n \r\n\t",
                                    Memory() + "\x1a", Memory().substr(0, Memory().size() - 2)};
    for (const Reading reading : {Reading::Lenient, Reading::Complete}) {
        for (const std::string& bytes : variants) {
            const SummaryFileLoad load = Load(bytes, reading);
            ASSERT_TRUE(load.DataLoaded) << bytes.size();
            EXPECT_EQ(load.Entries.PredictorCountText, "3");
            EXPECT_EQ(load.Entries.SampleSizeText, "120");
            ASSERT_EQ(load.Entries.Grid.size(), 4u);
            for (int r = 0; r < 4; ++r)
                for (int c = 1; c <= 4; ++c)
                    EXPECT_EQ(load.Entries.Grid[r].Cell(c), reference.Entries.Grid[r].Cell(c));
            for (int i = 1; i <= 4; ++i)
                for (int j = 1; j <= 4; ++j)
                    EXPECT_EQ(load.Entries.Matrix(i, j), reference.Entries.Matrix(i, j));
            EXPECT_EQ(load.Lines.LineOf({EntryField::MatrixCell, 2, 4}), 26);
            EXPECT_EQ(load.Lines.TextOf({EntryField::MatrixCell, 2, 4}), "0.100");
        }
    }
    EXPECT_TRUE(messages.entries.empty());
}

// A name in the Windows-1252 code page is read as such and carried as
// UTF-8: saved again, the file holds the UTF-8 letter, and reads back the
// same.
TEST_F(SummaryFileReading, Windows1252NamesAreKeptAsUtf8AndSavedAsUtf8) {
    const SummaryFileLoad load = Load(WithLine(3,
                                               "Ged\xE4"
                                               "chtnis") +
                                          "",
                                      Reading::Lenient);
    ASSERT_TRUE(load.DataLoaded);
    EXPECT_EQ(load.Entries.Grid[0].Name,
              "Ged\xC3\xA4"
              "chtnis");
    WorksheetEntries entries = load.Entries;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j < i; ++j) entries.Matrix(i, j) = entries.Matrix(j, i);
    ASSERT_TRUE(SaveSummaryFile(file, entries, 4, messages));
    const std::string saved = ReadFile(file);
    EXPECT_EQ(saved, WithLine(3,
                              "Ged\xC3\xA4"
                              "chtnis"));
    EXPECT_EQ(LoadSummaryFile(file, messages, Reading::Complete).Entries.Grid[0].Name,
              "Ged\xC3\xA4"
              "chtnis");
    // A name that is valid UTF-8 stays as it is.
    EXPECT_EQ(Load(WithLine(3, "\xE2\x82\xAC"), Reading::Complete).Entries.Grid[0].Name,
              "\xE2\x82\xAC");
    EXPECT_TRUE(messages.entries.empty());
}

// A named pipe would hold the program at start, waiting for a writer,
// before any window is shown.
TEST_F(SummaryFileReading, NotARegularFileIsRefusedBeforeItIsOpened) {
    const fs::path pipe = folder.Path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        fs::path path;
        const char* reason;
    } cases[] = {{pipe, "it is a named pipe (FIFO), not a regular file"},
                 {"/dev/zero", "it is a device, not a regular file"}};
    for (const Case& c : cases) {
        for (const Reading reading : {Reading::Lenient, Reading::Complete}) {
            messages.Clear();
            const SummaryFileLoad load = LoadSummaryFile(c.path, messages, reading);
            EXPECT_TRUE(load.FileFound);
            EXPECT_FALSE(load.DataLoaded);
            EXPECT_EQ(load.GridRowCount, 4);
            const std::string title =
                reading == Reading::Lenient ? "The saved data file \"" : "The file \"";
            EXPECT_EQ(messages.entries,
                      (std::vector<Entry>{{Kind::Error, title + c.path.string() +
                                                            "\" could not be opened (" + c.reason +
                                                            ")."}}));
        }
    }
}

// Whole numbers go into the box texts in full in both ways of reading.
TEST_F(SummaryFileReading, LargeSampleSizesAreWrittenOutInFull) {
    for (const Reading reading : {Reading::Lenient, Reading::Complete}) {
        const SummaryFileLoad load = Load(WithLine(2, "1000000"), reading);
        ASSERT_TRUE(load.DataLoaded);
        EXPECT_EQ(load.Entries.SampleSizeText, "1000000");
        EXPECT_EQ(load.Entries.SampleSizeRead, 1e6);

        // The desktop program hands its boxes' texts to the checks, not the
        // numbers read: the text must pass the N box's own parse.
        WorksheetEntries typed = load.Entries;
        typed.PredictorCountRead.reset();
        typed.SampleSizeRead.reset();
        RunPreparation run;
        ASSERT_TRUE(run.CheckEntries(typed, messages));
        EXPECT_EQ(run.SampleSize(), 1000000);
    }
    EXPECT_TRUE(messages.entries.empty());
}

}  // namespace
