// The saved summary-statistics file: the exact bytes written, reading back,
// the reader's rules for early ends and faults, hand-edited files, and the
// safe replacement of an old file.

#include "summary_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "matrix_values.h"
#include "recording_messages.h"
#include "test_data.h"
#include "test_files.h"
#include "unprivileged_child.h"

namespace fs = std::filesystem;

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;

fs::path DataFile(const std::string& name) {
    return TestDataPath("saved/" + name);
}

// The 13-line example: k = 1, N = 20, r = 0.5; every line ends with CR LF.
const std::string kExample =
    "1\r\n20\r\nCriterion\r\n100\r\n15\r\n85\r\nPredictor 1\r\n50\r\n10\r\n60\r\n"
    "1.000\r\n0.500\r\n1.000\r\n";

WorksheetEntries ExampleEntries() {
    WorksheetEntries e;
    e.PredictorCountText = "1";
    e.SampleSizeText = "20";
    e.Grid = {{"Criterion", "100", "15", "85"}, {"Predictor 1", "50", "10", "60"}};
    e.Matrix(1, 2) = e.Matrix(2, 1) = 0.5;  // symmetric, as after an accepted entry
    return e;
}

class SummaryFileTest : public ::testing::Test {
protected:
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
    // Names in the folder other than the data file: leftovers of a save.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(folder))
            if (item.path() != file) names.push_back(item.path().filename().string());
        return names;
    }
    SummaryFileLoad Load(const std::string& bytes) {
        WriteFile(file, bytes);
        return LoadSummaryFile(file, messages);
    }

    TemporaryFolder temporary;
    fs::path folder = temporary.Path();
    fs::path file = folder / "Vornex.txt";
    RecordingMessages messages;
};

// ------------------------------------------------------------- writing

TEST_F(SummaryFileTest, ExampleIsWrittenByteForByte) {
    ASSERT_TRUE(SaveSummaryFile(file, ExampleEntries(), 2, messages));
    const std::string golden = ReadFile(DataFile("example_k1.txt"));
    ASSERT_EQ(golden, kExample) << "golden file damaged (line ends?)";
    EXPECT_EQ(ReadFile(file), golden);
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(SummaryFileTest, TextsAreWrittenAsTypedAndRowsFollowTheMatrixSize) {
    WorksheetEntries e = ExampleEntries();
    e.PredictorCountText = " 1";
    e.SampleSizeText = "20.0";
    e.Grid[0].Name = "  Name with blanks ";
    e.Grid[1] = {"", "", "", ""};
    e.Grid.push_back({"Hidden row", "1", "2", "3"});  // beyond k: not written
    ASSERT_TRUE(SaveSummaryFile(file, e, 2, messages));
    EXPECT_EQ(ReadFile(file),
              " 1\r\n20.0\r\n  Name with blanks \r\n100\r\n15\r\n85\r\n\r\n\r\n\r\n\r\n"
              "1.000\r\n0.500\r\n1.000\r\n");

    // A grid holding fewer rows than the matrix gets empty lines, so that
    // the file keeps the length its k line promises.
    e.Grid.resize(1);
    ASSERT_TRUE(SaveSummaryFile(file, e, 2, messages));
    EXPECT_EQ(ReadFile(file),
              " 1\r\n20.0\r\n  Name with blanks \r\n100\r\n15\r\n85\r\n\r\n\r\n\r\n\r\n"
              "1.000\r\n0.500\r\n1.000\r\n");
}

// Three decimals for a value they show exactly; every digit of one they
// would round, so that what was read or typed is what is saved.
TEST_F(SummaryFileTest, TriangleIsWrittenByRowsWithThreeDecimalsOrEveryDigit) {
    WorksheetEntries e;
    e.PredictorCountText = "2";
    e.SampleSizeText = "30";
    e.Grid.resize(3);
    // r(i, j) is written from element (i, j), i >= j.
    e.Matrix(2, 1) = 0.4567;   // four decimals: kept
    e.Matrix(3, 1) = -0.25;    // -0.250
    e.Matrix(3, 2) = 0.99849;  // five decimals: kept
    e.Matrix(1, 3) = 0.9;      // above the diagonal: not written
    ASSERT_TRUE(SaveSummaryFile(file, e, 3, messages));
    std::string expected = "2\r\n30\r\n";
    for (int line = 0; line < 12; ++line) expected += "\r\n";  // 3 empty grid rows
    expected += "1.000\r\n0.4567\r\n1.000\r\n-0.250\r\n0.99849\r\n1.000\r\n";
    // 2 + 4 * 3 + 3 * 4 / 2 = 20 lines.
    EXPECT_EQ(ReadFile(file), expected);
}

TEST_F(SummaryFileTest, CommaLocaleStillWritesAndReadsFullStops) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 not available";
    WorksheetEntries e = ExampleEntries();
    ASSERT_TRUE(SaveSummaryFile(file, e, 2, messages));
    EXPECT_EQ(ReadFile(file), kExample);

    WriteFile(file, "1\r\n2.5e1\r\n" + kExample.substr(7));
    const SummaryFileLoad load = LoadSummaryFile(file, messages);
    EXPECT_TRUE(load.DataLoaded);
    EXPECT_EQ(load.Entries.SampleSizeText, "25");
    EXPECT_EQ(load.Entries.Matrix(1, 2), 0.5);
    EXPECT_TRUE(messages.entries.empty());
}

// ------------------------------------------------------------- reading

TEST_F(SummaryFileTest, ExampleReadsIntoBoxesGridAndTriangle) {
    const SummaryFileLoad load = LoadSummaryFile(DataFile("example_k1.txt"), messages);
    EXPECT_TRUE(load.FileFound);
    EXPECT_TRUE(load.DataLoaded);
    EXPECT_EQ(load.GridRowCount, 2);
    EXPECT_EQ(load.Entries.PredictorCountText, "1");
    EXPECT_EQ(load.Entries.SampleSizeText, "20");
    ASSERT_EQ(load.Entries.Grid.size(), 2u);
    EXPECT_EQ(load.Entries.Grid[0].Name, "Criterion");
    EXPECT_EQ(load.Entries.Grid[0].Mean, "100");
    EXPECT_EQ(load.Entries.Grid[0].SD, "15");
    EXPECT_EQ(load.Entries.Grid[0].CaseScore, "85");
    EXPECT_EQ(load.Entries.Grid[1].Name, "Predictor 1");
    EXPECT_EQ(load.Entries.Grid[1].CaseScore, "60");
    // r(2, 1) is kept as element (1, 2): the cell in row 2, column 1 of the
    // matrix form. The mirrored element stays as it was until the form's
    // Continue mirrors the triangle.
    EXPECT_EQ(load.Entries.Matrix(1, 2), 0.5);
    EXPECT_EQ(load.Entries.Matrix(2, 1), 0.0);
    EXPECT_EQ(load.Entries.Matrix(1, 1), 1.0);
    EXPECT_EQ(load.Entries.Matrix(2, 2), 1.0);
    EXPECT_EQ(load.Entries.Matrix(3, 3), 1.0);  // identity beyond the file
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(SummaryFileTest, ReaderKeepsTheNumbersAndTheLineOfEachEntry) {
    // Empty lines before a number are passed over, so the entries do not
    // stand where a file without them would have them; the file ends
    // early, and the missing items count one line each from there.
    const SummaryFileLoad load = Load(
        "\r\n1\r\n\r\n20.0\r\nCriterion\r\n100\r\n15\r\n85\r\nPredictor 1\r\n50\r\n"
        "10\r\n60\r\n1.000\r\n\r\n0.500\r\n");
    ASSERT_TRUE(load.DataLoaded);
    EXPECT_EQ(load.Entries.PredictorCountRead, 1.0);
    EXPECT_EQ(load.Entries.SampleSizeRead, 20.0);
    EXPECT_EQ(load.Entries.SampleSizeText, "20");
    const SummaryFileLines& lines = load.Lines;
    EXPECT_EQ(lines.LineOf({EntryField::PredictorCountBox}), 2);
    EXPECT_EQ(lines.LineOf({EntryField::SampleSizeBox}), 4);
    EXPECT_EQ(lines.LineOf({EntryField::GridCell, 1, 0}), 5);   // name of the criterion
    EXPECT_EQ(lines.LineOf({EntryField::GridCell, 3, 0}), 7);   // its SD
    EXPECT_EQ(lines.LineOf({EntryField::GridCell, 4, 1}), 12);  // predictor 1's score
    EXPECT_EQ(lines.LineOf({EntryField::MatrixCell, 1, 1}), 13);
    EXPECT_EQ(lines.LineOf({EntryField::MatrixCell, 1, 2}), 15);  // r(2, 1) after the gap
    EXPECT_EQ(lines.LineOf({EntryField::MatrixCell, 2, 2}), 16);  // past the end
    // Entries the file does not have.
    EXPECT_EQ(lines.LineOf({EntryField::GridCell, 2, 2}), 0);
    EXPECT_EQ(lines.LineOf({EntryField::MatrixCell, 1, 3}), 0);
    EXPECT_EQ(lines.LineOf({EntryField::MatrixCell, 2, 1}), 0);  // above the diagonal
    EXPECT_EQ(lines.LineOf({}), 0);
}

TEST_F(SummaryFileTest, NoFileGivesTheFreshWorksheet) {
    const SummaryFileLoad load = LoadSummaryFile(folder / "absent.txt", messages);
    EXPECT_FALSE(load.FileFound);
    EXPECT_FALSE(load.DataLoaded);
    EXPECT_EQ(load.GridRowCount, 4);
    EXPECT_EQ(load.Entries.PredictorCountText, "");
    ASSERT_EQ(load.Entries.Grid.size(), 11u);
    EXPECT_EQ(load.Entries.Grid[0].Name, "Criterion");
    EXPECT_EQ(load.Entries.Grid[10].Name, "Predictor 10");
    EXPECT_EQ(load.Entries.Matrix(2, 2), 1.0);
    EXPECT_TRUE(messages.entries.empty());
}

// Save -> load -> accept the matrix (as the form's Continue would) -> save
// gives the same bytes.
TEST_F(SummaryFileTest, SaveLoadSaveIsIdentical) {
    WorksheetEntries five;
    five.PredictorCountText = "5";
    five.SampleSizeText = "123";
    for (int r = 0; r <= 5; ++r)
        five.Grid.push_back({r == 3 ? "" : "Var " + std::to_string(r), "-1.5", "2", ""});
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j < i; ++j) five.Matrix(i, j) = five.Matrix(j, i) = (i - j) * 0.125 - 0.4;
    const std::pair<WorksheetEntries, int> cases[] = {{ExampleEntries(), 2}, {five, 6}};
    for (const auto& [entries, m] : cases) {
        ASSERT_TRUE(SaveSummaryFile(file, entries, m, messages));
        const std::string first = ReadFile(file);
        SummaryFileLoad load = LoadSummaryFile(file, messages);
        ASSERT_TRUE(load.DataLoaded);
        ASSERT_EQ(load.GridRowCount, m);
        ASSERT_TRUE(AcceptMatrixValues(load.Entries.Matrix, m, messages).Passed);
        ASSERT_TRUE(SaveSummaryFile(file, load.Entries, m, messages));
        EXPECT_EQ(ReadFile(file), first) << "k = " << m - 1;
    }
    EXPECT_TRUE(messages.entries.empty());
}

// A correlation typed or read with more than three decimals is saved with
// them and comes back as the very same double.
TEST_F(SummaryFileTest, CorrelationWithMoreDecimalsComesBackExactly) {
    for (const double r : {0.4567, 0.99849, -0.4004999, 0.1 + 0.2}) {
        WorksheetEntries e = ExampleEntries();
        e.Matrix(1, 2) = e.Matrix(2, 1) = r;
        ASSERT_TRUE(SaveSummaryFile(file, e, 2, messages));
        const SummaryFileLoad load = LoadSummaryFile(file, messages);
        EXPECT_EQ(load.Entries.Matrix(1, 2), r);
    }
}

// Whole numbers go into the boxes in full, so that the boxes' own parse
// takes them back: a million is not "1e+06", which the N box refuses.
TEST_F(SummaryFileTest, BoxNumbersAreShownAsWholeNumbersInFull) {
    struct Case {
        const char* line2;
        const char* shown;
    } cases[] = {{"20.0", "20"},
                 {"2e1", "20"},
                 {"  20  trailing words", "20"},
                 {"1000000", "1000000"},
                 {"1234567", "1234567"},
                 {"1.5e9", "1500000000"},
                 {"-3", "-3"},
                 {"+7", "7"}};
    for (const Case& c : cases) {
        std::string bytes = kExample;
        bytes.replace(3, 2, c.line2);
        const SummaryFileLoad load = Load(bytes);
        EXPECT_EQ(load.Entries.SampleSizeText, c.shown) << c.line2;
        EXPECT_TRUE(load.DataLoaded) << c.line2;
    }
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(SummaryFileTest, FractionalSampleSizeIsAReadFaultNamingItsLine) {
    for (const char* text : {"123456.7", "20.5", "-0.5", "2.5e-1"}) {
        messages.Clear();
        std::string bytes = kExample;
        bytes.replace(3, 2, text);
        const SummaryFileLoad load = Load(bytes);
        EXPECT_FALSE(load.DataLoaded) << text;
        EXPECT_EQ(
            messages.entries,
            (std::vector<Entry>{{Kind::Error, "The saved data file \"" + file.string() +
                                                  "\" could not be read: line 2 holds \"" + text +
                                                  "\", but the sample size must be a whole "
                                                  "number."}}))
            << text;
    }
}

std::string Incomplete(const fs::path& file, const std::string& where) {
    return "The saved data file \"" + file.string() + "\" is incomplete: " + where +
           " What it held has been loaded; the entries it lacks are empty and its missing "
           "correlations 0.";
}

TEST_F(SummaryFileTest, EmptyFileGivesZerosAndOneEmptyRow) {
    const SummaryFileLoad load = Load("");
    EXPECT_TRUE(load.DataLoaded);
    EXPECT_EQ(load.Entries.PredictorCountText, "0");
    EXPECT_EQ(load.Entries.SampleSizeText, "0");
    EXPECT_EQ(load.GridRowCount, 1);
    ASSERT_EQ(load.Entries.Grid.size(), 1u);
    EXPECT_EQ(load.Entries.Grid[0].Name, "");
    EXPECT_EQ(load.Entries.Matrix(1, 1), 1.0);
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{Kind::Warning, Incomplete(file, "it is empty.")}}));
}

TEST_F(SummaryFileTest, FileEndingEarlyGivesZerosAndEmptyTexts) {
    const SummaryFileLoad load = Load("2\r\n30\r\nCriterion\r\n10");
    EXPECT_TRUE(load.DataLoaded);
    EXPECT_EQ(load.GridRowCount, 3);
    EXPECT_EQ(load.Entries.Grid[0].Name, "Criterion");
    EXPECT_EQ(load.Entries.Grid[0].Mean, "10");
    EXPECT_EQ(load.Entries.Grid[0].SD, "");
    EXPECT_EQ(load.Entries.Grid[2].CaseScore, "");
    // Missing triangle numbers read as 0; the diagonal is 1 regardless.
    EXPECT_EQ(load.Entries.Matrix(1, 2), 0.0);
    EXPECT_EQ(load.Entries.Matrix(2, 3), 0.0);
    EXPECT_EQ(load.Entries.Matrix(3, 3), 1.0);
    // The warning names the first missing line and what belongs there.
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{
                  {Kind::Warning,
                   Incomplete(file,
                              "it ends after line 4, but line 5 should hold the SD of variable 1 "
                              "(a file with 2 predictor variables has 20 lines).")}}));
}

TEST_F(SummaryFileTest, CharacterTwentySixEndsTheFile) {
    const SummaryFileLoad load = Load(kExample.substr(0, 63) + '\x1a' + "0.900\r\n1.000\r\n");
    // Line 12 ("0.500") is cut before it: r(2, 1) reads as 0.
    EXPECT_TRUE(load.DataLoaded);
    EXPECT_EQ(load.Entries.Grid[1].CaseScore, "60");
    EXPECT_EQ(load.Entries.Matrix(1, 2), 0.0);
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{
                  {Kind::Warning,
                   Incomplete(file,
                              "a character of code 26 on line 12 ends it, but line 12 should hold "
                              "the correlation of variables 2 and 1 (a file with 1 predictor "
                              "variable has 13 lines).")}}));

    // At the very end, as DOS programs wrote it, it takes nothing away.
    messages.Clear();
    EXPECT_TRUE(Load(kExample + '\x1a').DataLoaded);
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(SummaryFileTest, TriangleLineAbcStopsReadingAndReportsLineAndText) {
    std::string bytes = kExample;
    bytes.replace(bytes.find("0.500"), 5, "abc");
    const SummaryFileLoad load = Load(bytes);
    EXPECT_FALSE(load.DataLoaded);
    // What was read before the fault stays.
    EXPECT_EQ(load.Entries.PredictorCountText, "1");
    EXPECT_EQ(load.Entries.SampleSizeText, "20");
    EXPECT_EQ(load.GridRowCount, 2);
    EXPECT_EQ(load.Entries.Grid[1].Name, "Predictor 1");
    EXPECT_EQ(load.Entries.Matrix(1, 2), 0.0);  // still the identity's 0
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{Kind::Error, "The saved data file \"" + file.string() +
                                                    "\" could not be read: line 12 holds "
                                                    "\"abc\", which is not a number."}}));
}

TEST_F(SummaryFileTest, LineNumbersCountSkippedEmptyLines) {
    // Empty lines before a number are passed over; the fault is on line 4.
    const SummaryFileLoad load = Load("1\r\n\r\n\n 1,5 rest\r\n");
    EXPECT_FALSE(load.DataLoaded);
    EXPECT_EQ(load.Entries.SampleSizeText, "");
    EXPECT_EQ(load.GridRowCount, 4);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"The saved data file \"" + file.string() +
                                       "\" could not be read: line 4 holds \"1,5\", which is "
                                       "not a number."});
}

TEST_F(SummaryFileTest, NumberRunLongerThanThreeHundredTwentyCharactersIsRefused) {
    const std::string run321 = "1." + std::string(319, '0');  // 321 characters
    const std::string run320 = "1." + std::string(318, '0');  // 320 characters
    EXPECT_TRUE(Load("1\r\n" + run320 + "\r\n").DataLoaded);
    EXPECT_FALSE(Load("1\r\n" + run321 + "\r\n").DataLoaded);
    EXPECT_EQ(messages.Count(Kind::Error), 1u);
}

TEST_F(SummaryFileTest, HugeNumbersThatWereLoadedReadBackAfterASave) {
    // A whole sample size goes into its box in full (286 digits here) and a
    // correlation is written with three decimals; the file must take back
    // whatever it wrote.
    for (const char* bytes : {"1\r\n2E285\r\nA\r\n1\r\n1\r\n1\r\n",
                              "1\r\n20\r\nA\r\n1\r\n1\r\n1\r\nB\r\n1\r\n1\r\n1\r\n1\r\n"
                              "-1.7e308\r\n1\r\n"}) {
        SCOPED_TRACE(bytes);
        SummaryFileLoad load = Load(bytes);
        ASSERT_TRUE(load.DataLoaded);
        // Mirrored, as the matrix form does before a save.
        load.Entries.Matrix(2, 1) = load.Entries.Matrix(1, 2);
        ASSERT_TRUE(SaveSummaryFile(file, load.Entries, 2, messages));
        const SummaryFileLoad again = Load(ReadFile(file));
        EXPECT_TRUE(again.DataLoaded);
        EXPECT_EQ(again.Entries.SampleSizeText, load.Entries.SampleSizeText);
        EXPECT_EQ(again.Entries.Matrix(1, 2), load.Entries.Matrix(1, 2));
    }
    EXPECT_EQ(messages.Count(Kind::Error), 0u);
}

// Mend: a line feed alone ends a line; CR LF and CR alone as before.
class LineEndTest : public SummaryFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LineEndTest, ExampleReadsTheSameWithEveryLineEnd) {
    std::string bytes;
    for (char ch : kExample)
        if (ch == '\n')
            continue;
        else if (ch == '\r')
            bytes += GetParam();
        else
            bytes += ch;
    const SummaryFileLoad load = Load(bytes);
    EXPECT_TRUE(load.DataLoaded);
    EXPECT_EQ(load.GridRowCount, 2);
    EXPECT_EQ(load.Entries.Grid[0].Name, "Criterion");
    EXPECT_EQ(load.Entries.Grid[0].CaseScore, "85");
    EXPECT_EQ(load.Entries.Grid[1].Name, "Predictor 1");
    EXPECT_EQ(load.Entries.Grid[1].CaseScore, "60");
    EXPECT_EQ(load.Entries.Matrix(1, 2), 0.5);
    EXPECT_TRUE(messages.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, LineEndTest, ::testing::Values("\r\n", "\r", "\n"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                             return std::string(row.param) == "\r\n" ? "CRLF"
                                    : std::string(row.param) == "\r" ? "CR"
                                                                     : "LF";
                         });

// Mend: a k that does not fit the 20 x 20 matrix, or 0, which leaves no
// room for a predictor, is refused, naming the line and the text (and not
// some later line that the layout of such a k misplaces); nothing beyond
// the matrix is stored and the grid keeps its four start rows.
TEST_F(SummaryFileTest, PredictorCountOutsideOneToNineteenIsRefused) {
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {"25", "but the number of predictor variables must be from 1 to 19."},
        {"-3", "but the number of predictor variables must be from 1 to 19."},
        {"20", "but the number of predictor variables must be from 1 to 19."},
        {"1e7", "but the number of predictor variables must be from 1 to 19."},
        {"0", "but the number of predictor variables must be from 1 to 19."},
        {"2.5", "which is not a whole number of predictor variables."},
    };
    for (const Case& c : cases) {
        messages.Clear();
        std::string bytes = kExample;
        bytes.replace(0, 1, c.text);
        const SummaryFileLoad load = Load(bytes);
        EXPECT_FALSE(load.DataLoaded) << c.text;
        EXPECT_EQ(load.GridRowCount, 4) << c.text;
        EXPECT_EQ(load.Entries.Grid.size(), 4u) << c.text;
        EXPECT_EQ(load.Entries.Grid[0].Name, "") << c.text;  // the grid was not read
        EXPECT_EQ(load.Entries.SampleSizeText, "20") << c.text;
        EXPECT_EQ(load.Entries.Matrix(1, 2), 0.0) << c.text;
        EXPECT_EQ(messages.entries,
                  (std::vector<Entry>{{Kind::Error, "The saved data file \"" + file.string() +
                                                        "\" could not be read: line 1 holds \"" +
                                                        c.text + "\", " + c.problem}}))
            << c.text;
    }
}

TEST_F(SummaryFileTest, NineteenPredictorsFillTheWholeMatrix) {
    std::string bytes = "19\r\n40\r\n";
    for (int line = 0; line < 4 * 20; ++line) bytes += "x\r\n";
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= i; ++j) bytes += (j == i ? "1.000\r\n" : "0.250\r\n");
    const SummaryFileLoad load = Load(bytes);
    EXPECT_TRUE(load.DataLoaded);
    EXPECT_EQ(load.GridRowCount, 20);
    EXPECT_EQ(load.Entries.Matrix(19, 20), 0.25);
    EXPECT_EQ(load.Entries.Matrix(20, 20), 1.0);
}

// ------------------------------------------------------------ failures

TEST_F(SummaryFileTest, FailedSaveReportsPathAndReasonAndKeepsTheOldFile) {
    // The target is a folder that holds a file: it cannot be replaced.
    const fs::path blocked = folder / "blocked";
    fs::create_directory(blocked);
    WriteFile(blocked / "inside.txt", "old");
    EXPECT_FALSE(SaveSummaryFile(blocked, ExampleEntries(), 2, messages));
    ASSERT_EQ(messages.Count(Kind::Error), 1u);
    const std::string text = messages.entries[0].text;
    EXPECT_NE(text.find("\"" + blocked.string() + "\""), std::string::npos) << text;
    EXPECT_NE(text.find("(Is a directory)"), std::string::npos) << text;
    EXPECT_EQ(ReadFile(blocked / "inside.txt"), "old");
    // The temporary file is gone.
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"blocked"});
}

TEST_F(SummaryFileTest, SaveIntoMissingFolderFails) {
    const fs::path missing = folder / "no such folder" / "Vornex.txt";
    EXPECT_FALSE(SaveSummaryFile(missing, ExampleEntries(), 2, messages));
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{Kind::Error,
                                   "Input/output error: the summary statistics could not be "
                                   "saved to \"" +
                                       missing.string() +
                                       "\" (No such file or directory). Any earlier file there "
                                       "is unchanged."}}));
}

TEST_F(SummaryFileTest, ReadOnlyFileIsNotReplaced) {
    // Root may write any file: the refusal is an ordinary user's (a child
    // that gives up root when the tests run as root).
    WriteFile(file, "old");
    fs::permissions(file, fs::perms::owner_read);
    if (RunsAsNobody()) {
        ASSERT_EQ(::chown(file.parent_path().c_str(), kNobodyId, kNobodyId), 0);
        ASSERT_EQ(::chown(file.c_str(), kNobodyId, kNobodyId), 0);
    }
    const UnprivilegedRun run = RunUnprivileged([&](std::string&) {
        const bool saved = SaveSummaryFile(file, ExampleEntries(), 2, messages);
        return saved ? 1 : messages.Count(Kind::Error) == 1u ? 0 : 2;
    });
    if (!run.Ran) GTEST_SKIP() << "cannot run as an ordinary user: " << run.Text;
    EXPECT_EQ(run.Code, 0) << "1: the file was replaced, 2: not one error message";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(file), "old");
}

TEST_F(SummaryFileTest, ReplacingKeepsTheOldFilesPermissions) {
    WriteFile(file, "old content");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(SaveSummaryFile(file, ExampleEntries(), 2, messages));
    EXPECT_EQ(ReadFile(file), kExample);
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(SummaryFileTest, NonFiniteCorrelationIsNotSaved) {
    WriteFile(file, "old");
    WorksheetEntries e = ExampleEntries();
    e.Matrix(2, 1) = std::nan("");
    EXPECT_FALSE(SaveSummaryFile(file, e, 2, messages));
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(messages.Count(Kind::Error), 1u);
}

TEST_F(SummaryFileTest, FolderAtThePathIsReportedWhenLoading) {
    const SummaryFileLoad load = LoadSummaryFile(folder, messages);
    EXPECT_TRUE(load.FileFound);
    EXPECT_FALSE(load.DataLoaded);
    EXPECT_EQ(load.GridRowCount, 4);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"The saved data file \"" + folder.string() +
                                       "\" could not be opened (Is a directory)."});
}

TEST_F(SummaryFileTest, RemoveDeletesTheFileAndIgnoresAMissingOne) {
    WriteFile(file, kExample);
    EXPECT_TRUE(RemoveSummaryFile(file));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(RemoveSummaryFile(file));
}

}  // namespace
