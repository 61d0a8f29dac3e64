// The saved equation file: the exact bytes written, reading back, the
// line of every item (for messages that point into the file), damaged
// files, and the safe replacement of an old file.

#include "equation_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data_file_lines.h"
#include "decimal_text.h"
#include "recording_messages.h"
#include "summary_file.h"
#include "test_files.h"
#include "text_encoding.h"
#include "unprivileged_child.h"

namespace fs = std::filesystem;

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;

// k = 2, N = 85, the standard error of estimate given; the criterion's SD
// left empty.
EquationEntries ExampleEntries() {
    EquationEntries e;
    e.PredictorCountText = "2";
    e.SampleSizeText = "85";
    e.InterceptText = "12.75";
    e.StandardErrorText = "6.4";
    e.Grid = {{"Naming", "", "", "", "31"},
              {"Age", "-0.21", "58.3", "14.9", "71"},
              {"Years of education", "1.5", "12.6", "3.1", "16"}};
    // Both triangles are set because ExpectSameEntries compares the whole k by k block. With one
    // triangle set, a loaded matrix, which comes back symmetric, would differ from this record at
    // the mirrored element.
    e.Matrix(1, 2) = e.Matrix(2, 1) = -0.24;
    return e;
}

// Its 22 lines: 9 + 5k + k(k + 1)/2 with k = 2.
const std::string kExample =
    "Vornex published regression equation\r\n"            // 1
    "2\r\n85\r\n12.75\r\n6.4\r\n\r\n"                     // 2-6: k, N, intercept, s_e, R^2
    "Naming\r\n\r\n31\r\n"                                // 7-9: the criterion
    "Age\r\n-0.21\r\n58.3\r\n14.9\r\n71\r\n"              // 10-14
    "Years of education\r\n1.5\r\n12.6\r\n3.1\r\n16\r\n"  // 15-19
    "1\r\n-0.24\r\n1\r\n";                                // 20-22

// Gives each test its own folder and message recorder. The path in file names nothing until a test
// writes or saves to it, so a test that needs an old file must create one first.
class EquationFileTest : public ::testing::Test {
protected:
    // The locale belongs to the whole process, so a test that switches to a comma locale would
    // pass it on to the tests run after it. Restoring it here also covers a test that leaves early
    // through a failed ASSERT.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
    // The bytes stay on disk under file after the call, so a test can go on to ask IsEquationFile
    // about the same content. Messages are not cleared here: a test that loads several times
    // either clears them itself or checks at the end that none of the loads reported anything.
    EquationFileLoad Load(const std::string& bytes) {
        WriteFile(file, bytes);
        return LoadEquationFile(file, messages);
    }
    // The one error message expected for file: "The equation file "path"
    // could not be read: " followed by problem.
    std::vector<Entry> ReadError(const std::string& problem) const {
        // Returning the full list, not just the text, lets one comparison with messages.entries
        // check the kind, the wording and that no second message followed. The path is built from
        // file, so this fits tests that read through Load, not those that use another path.
        return {{Kind::Error,
                 "The equation file \"" + file.string() + "\" could not be read: " + problem}};
    }

    // The order of these members matters, since they are initialised from top to bottom: folder
    // asks temporary for its path and file is built from folder. Moving temporary below them would
    // use it before it is constructed.
    TemporaryFolder temporary;
    fs::path folder = temporary.Path();
    fs::path file = folder / "equation.txt";
    RecordingMessages messages;
};

// Compares what a saved file carries for k predictors, so it suits both a loaded record and one
// built by hand. Rows and matrix elements beyond k are left out, because the file has no lines for
// them and the two records may rightly differ there.
void ExpectSameEntries(const EquationEntries& a, const EquationEntries& b, int k) {
    EXPECT_EQ(a.PredictorCountText, b.PredictorCountText);
    EXPECT_EQ(a.SampleSizeText, b.SampleSizeText);
    EXPECT_EQ(a.InterceptText, b.InterceptText);
    EXPECT_EQ(a.StandardErrorText, b.StandardErrorText);
    EXPECT_EQ(a.RSquaredText, b.RSquaredText);
    // Row 0 is the criterion, so k predictors mean k + 1 rows. Texts are compared as strings and
    // not as numbers: \"1.5\" and \"1.50\" would count as different, which is what keeping the
    // typed text requires.
    for (int r = 0; r <= k; ++r)
        for (int c = 1; c <= 5; ++c) {
            // The criterion's coefficient and mean are not kept.
            if (r == 0 && (c == kEquationCoefficientColumn || c == kEquationMeanColumn)) continue;
            EXPECT_EQ(a.RowOrEmpty(r).Cell(c), b.RowOrEmpty(r).Cell(c)) << r << "," << c;
        }
    // The doubles are compared exactly, without a tolerance. The correlation must therefore be
    // written with enough digits, and read accurately enough, to give back the same double.
    for (int i = 1; i <= k; ++i)
        for (int j = 1; j <= k; ++j) EXPECT_EQ(a.Matrix(i, j), b.Matrix(i, j)) << i << "," << j;
}

// ------------------------------------------------------------- writing

TEST_F(EquationFileTest, ExampleIsWrittenByteForByte) {
    // The argument 2 is k and decides how many grid rows and correlations are written. It is
    // passed beside the record, whose own count is a text that is saved as it stands.
    ASSERT_TRUE(SaveEquationFile(file, ExampleEntries(), 2, messages));
    EXPECT_EQ(ReadFile(file), kExample);
    EXPECT_TRUE(messages.entries.empty());
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// Saves, loads and saves again, then compares the two files. Comparing the records alone would not
// show a difference in how a value is written, and comparing the files alone would not show an
// item lost by both saves.
TEST_F(EquationFileTest, SaveLoadSaveIsIdenticalForBothKindsOfAccuracy) {
    EquationEntries withR2 = ExampleEntries();
    withR2.StandardErrorText = "";
    withR2.RSquaredText = " 0.31";  // texts are kept as typed, blanks included
    withR2.Grid[0].SD = "11.4";
    // The value has exactly 15 significant digits, the number with which the tests expect
    // correlations to be written. A double that needs 16 or 17 digits could come back slightly
    // changed and would fail the exact comparison.
    withR2.Matrix(1, 2) = withR2.Matrix(2, 1) = 0.123456789012345;  // 15 digits come back
    for (const EquationEntries& entries : {ExampleEntries(), withR2}) {
        messages.Clear();
        ASSERT_TRUE(SaveEquationFile(file, entries, 2, messages));
        const std::string first = ReadFile(file);
        const EquationFileLoad load = LoadEquationFile(file, messages);
        // The streamed text is evaluated only when the assertion fails, so front() is not called
        // on the empty list that a successful load leaves behind.
        ASSERT_TRUE(load.DataLoaded) << messages.Texts().front();
        ExpectSameEntries(load.Entries, entries, 2);
        ASSERT_TRUE(SaveEquationFile(file, load.Entries, 2, messages));
        EXPECT_EQ(ReadFile(file), first);
        EXPECT_TRUE(messages.entries.empty());
    }
}

TEST_F(EquationFileTest, CommaLocaleStillWritesAndReadsFullStops) {
    // setlocale returns null and changes nothing when the locale is not installed. Going on would
    // then repeat the test in the old locale and pass without having tried a decimal comma.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 missing";
    ASSERT_TRUE(SaveEquationFile(file, ExampleEntries(), 2, messages));
    EXPECT_EQ(ReadFile(file), kExample);
    const EquationFileLoad load = LoadEquationFile(file, messages);
    EXPECT_TRUE(load.DataLoaded);
    // In this locale the C library's printf would write \"-0,24\", and strtod would stop at the
    // full stop of \"-0.24\" and return -0. The exact value shows that reading does not follow the
    // locale, as the byte comparison shows for writing.
    EXPECT_EQ(load.Entries.Matrix(1, 2), -0.24);
}

// The record still holds the second predictor's row and the correlation of -0.24, but the save is
// told k = 1. Both must stay out of the file, which shows that the argument and not the size of
// the grid sets its extent.
TEST_F(EquationFileTest, OnePredictorHasOneCorrelationLine) {
    EquationEntries entries = ExampleEntries();
    entries.PredictorCountText = "1";
    ASSERT_TRUE(SaveEquationFile(file, entries, 1, messages));
    const std::string bytes = ReadFile(file);
    const std::string end = "14.9\r\n71\r\n1\r\n";
    // The file must end with the first predictor's SD of 14.9, its case score of 71 and the single
    // diagonal 1. A leftover row or correlation would push these three lines away from the end.
    EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);
    // 9 + 5 + 1 lines.
    std::size_t lines = 0;
    for (char ch : bytes) lines += ch == '\n' ? 1 : 0;
    EXPECT_EQ(lines, 15u);
    EXPECT_TRUE(LoadEquationFile(file, messages).DataLoaded);
}

// ------------------------------------------------------------- reading

TEST_F(EquationFileTest, ExampleReadsIntoTheEntries) {
    const EquationFileLoad load = Load(kExample);
    EXPECT_TRUE(load.FileFound);
    ASSERT_TRUE(load.DataLoaded);
    ExpectSameEntries(load.Entries, ExampleEntries(), 2);
    // The grid gets k + 1 rows: the criterion and two predictors. ExpectSameEntries would not
    // notice surplus rows, since it stops at row k.
    EXPECT_EQ(load.Entries.Grid.size(), 3u);
    // Stored full and symmetric; the rest of the matrix is the identity's.
    EXPECT_EQ(load.Entries.Matrix(2, 1), -0.24);
    EXPECT_EQ(load.Entries.Matrix(2, 2), 1.0);
    EXPECT_EQ(load.Entries.Matrix(3, 3), 1.0);
    EXPECT_EQ(load.Entries.Matrix(1, 3), 0.0);
    EXPECT_TRUE(messages.entries.empty());
}

// A missing file is an ordinary state, so the load stays silent and FileFound tells the caller. A
// file that exists but cannot be used gives FileFound true, DataLoaded false and a message, as the
// tests below show.
TEST_F(EquationFileTest, NoFileIsNotReported) {
    const EquationFileLoad load = LoadEquationFile(folder / "missing.txt", messages);
    EXPECT_FALSE(load.FileFound);
    EXPECT_FALSE(load.DataLoaded);
    EXPECT_TRUE(messages.entries.empty());
}

class EquationLineEndTest : public EquationFileTest,
                            public ::testing::WithParamInterface<const char*> {};

// Each CR of the example is replaced by the line end under test and each LF is dropped, so a CR LF
// pair becomes exactly one line end. Replacing both characters would double the lines and shift
// the items.
TEST_P(EquationLineEndTest, ExampleReadsTheSameWithEveryLineEnd) {
    std::string bytes;
    for (char ch : kExample)
        if (ch == '\n')
            continue;
        else if (ch == '\r')
            bytes += GetParam();
        else
            bytes += ch;
    const EquationFileLoad load = Load(bytes);
    ASSERT_TRUE(load.DataLoaded);
    ExpectSameEntries(load.Entries, ExampleEntries(), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, EquationLineEndTest, ::testing::Values("\r\n", "\r", "\n"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                             // The parameters are char pointers, so they are turned into strings
                             // to compare their characters and not their addresses. The names are
                             // spelled out because a test name may not contain control characters.
                             return std::string(row.param) == "\r\n" ? "CRLF"
                                    : std::string(row.param) == "\r" ? "CR"
                                                                     : "LF";
                         });

TEST_F(EquationFileTest, TrailingBlankLinesAndCharacterTwentySixEndTheFileQuietly) {
    EXPECT_TRUE(Load(kExample + "\r\n  \r\n\t\r\n").DataLoaded);
    // A character of code 26 ends the file only where nothing follows it
    // (the damaged files of the damage table below hold one elsewhere).
    EXPECT_TRUE(Load(kExample + "\x1A").DataLoaded);
    EXPECT_TRUE(Load(kExample + "\x1A\x1A").DataLoaded);
    // Without a line end after the last line.
    EXPECT_TRUE(Load(kExample.substr(0, kExample.size() - 2)).DataLoaded);
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(EquationFileTest, ByteOrderMarkIsPassedOverAndWindows1252NamesBecomeUtf8) {
    // Notepad begins a UTF-8 file with a byte order mark; older Windows
    // programs wrote names in the Windows-1252 code page.
    std::string bytes = "\xEF\xBB\xBF" + kExample;
    // The literal is split after \\xE4 because a hexadecimal escape takes in all the hex digits
    // that follow, and the \"c\" of \"chtnis\" is one. The byte E4 followed by \"c\" is not valid
    // UTF-8, so the name must be converted even though the file begins with a UTF-8 mark.
    bytes.replace(bytes.find("Naming"), 6,
                  "Ged\xE4"
                  "chtnis \x80");
    const EquationFileLoad load = Load(bytes);
    ASSERT_TRUE(load.DataLoaded);
    // The kind check has to pass over the byte order mark as well. If it compared the first bytes
    // directly with the signature, this file would load but not be recognised as an equation file.
    EXPECT_TRUE(IsEquationFile(file));
    EXPECT_EQ(load.Entries.Grid[0].Name,
              "Ged\xC3\xA4"
              "chtnis \xE2\x82\xAC");  // ä and €
    EXPECT_EQ(load.Entries.Grid[1].Name, "Age");
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(EquationFileTest, NamedPipeIsRefusedWithoutWaitingForAWriter) {
    const fs::path pipe = folder / "pipe";
    // Opening a named pipe for reading normally waits until some process opens it for writing, and
    // here none does. A load or kind check that simply opened the path would hang the test run
    // instead of failing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const EquationFileLoad load = LoadEquationFile(pipe, messages);
    EXPECT_TRUE(load.FileFound);
    EXPECT_FALSE(load.DataLoaded);
    EXPECT_FALSE(IsEquationFile(pipe));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"The equation file \"" + pipe.string() +
                                                         "\" could not be opened (it is a named "
                                                         "pipe (FIFO), not a regular file)."});
}

// A 300 MB file is refused by its size before a byte of it is read.
TEST_F(EquationFileTest, AFileLargerThanAnyEquationIsRefusedByItsSize) {
    const fs::path large = folder / "large.txt";
    WriteFile(large, kExample);
    // resize_file extends the file with zero bytes, so it still begins with a complete valid
    // equation. The kind check therefore has to refuse it for its size, as the signature alone
    // would be accepted. The size is 300 * 1048576 = 314572800 bytes, the number in the message.
    fs::resize_file(large, std::uintmax_t{300} << 20);
    const EquationFileLoad load = LoadEquationFile(large, messages);
    EXPECT_TRUE(load.FileFound);
    EXPECT_FALSE(load.DataLoaded);
    EXPECT_FALSE(IsEquationFile(large));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"The equation file \"" + large.string() +
                                                         "\" could not be opened (it is 300 MiB "
                                                         "(314572800 bytes), more than the 1 MiB "
                                                         "such a file can be)."});
}

TEST_F(EquationFileTest, CorrelationsMayHaveBlanksAndExponents) {
    std::string bytes = kExample;
    // The new text has a leading blank, a trailing tab and an exponent. -2.4e-1 must give the same
    // double as -0.24, which the exact comparison below checks.
    bytes.replace(bytes.find("-0.24"), 5, " -2.4e-1\t");
    const EquationFileLoad load = Load(bytes);
    ASSERT_TRUE(load.DataLoaded);
    EXPECT_EQ(load.Entries.Matrix(1, 2), -0.24);
}

// A damaged file: the first fault is reported with its line and what the
// line holds, and nothing counts as loaded.
struct DamageCase {
    // Becomes the last part of the test's name, so it must be unique within the table and hold
    // only letters, digits and underscores.
    const char* name;
    std::string bytes;
    std::string problem;  // after "could not be read: "
};

class EquationDamageTest : public EquationFileTest,
                           public ::testing::WithParamInterface<DamageCase> {};

// The whole message list is compared, so a load that went on after the first fault and reported a
// second one would fail here. This matters for damage that shifts lines, where one surplus line
// makes several later items wrong.
TEST_P(EquationDamageTest, ReportsTheLineAndStops) {
    const EquationFileLoad load = Load(GetParam().bytes);
    EXPECT_TRUE(load.FileFound);
    EXPECT_FALSE(load.DataLoaded);
    EXPECT_EQ(messages.entries, ReadError(GetParam().problem));
    // What was read before the fault is shown at start; the refused line
    // itself (a name of megabytes, a control character) is not kept.
    std::vector<std::string> texts = {load.Entries.PredictorCountText, load.Entries.SampleSizeText,
                                      load.Entries.InterceptText, load.Entries.StandardErrorText,
                                      load.Entries.RSquaredText};
    // The loop goes over whatever rows the load left, since their number depends on where the
    // fault was: none may exist for a fault in the signature or in k.
    for (const EquationRow& row : load.Entries.Grid)
        for (int c = kEquationNameColumn; c <= kEquationCaseScoreColumn; ++c)
            texts.push_back(row.Cell(c));
    // EntryTextFault gives a result for a text that may not stand in an entry, so none is expected
    // here. DisplayText is used for the failure output because a faulty text could be very long or
    // hold control characters.
    for (const std::string& text : texts) EXPECT_FALSE(EntryTextFault(text)) << DisplayText(text);
}

// kExample with the text of line `line` (from 1) replaced.
std::string WithLine(int line, const std::string& text) {
    std::string bytes = kExample;
    std::size_t start = 0;
    for (int i = 1; i < line; ++i) start = bytes.find("\r\n", start) + 2;
    bytes.replace(start, bytes.find("\r\n", start) - start, text);
    return bytes;
}

// The first `lines` lines of kExample.
std::string FirstLines(int lines) {
    std::size_t end = 0;
    for (int i = 0; i < lines; ++i) end = kExample.find("\r\n", end) + 2;
    return kExample.substr(0, end);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EquationDamageTest,
    ::testing::Values(
        DamageCase{"MisspelledSignature", WithLine(1, "Vornex published regresion equation"),
                   "line 1 holds \"Vornex published regresion equation\", but an equation file "
                   "begins with the line \"Vornex published regression equation\"."},
        DamageCase{"FractionalK", WithLine(2, "2.5"),
                   "line 2 holds \"2.5\", which is not a whole number of predictor variables."},
        DamageCase{"WordForK", WithLine(2, "two"),
                   "line 2 holds \"two\", which is not a whole number of predictor variables."},
        DamageCase{"EmptyK", WithLine(2, ""),
                   "line 2 holds \"\", which is not a whole number of predictor variables."},
        DamageCase{"NegativeK", WithLine(2, "-1"),
                   "line 2 holds \"-1\", but the number of predictor variables must be from 0 "
                   "to 20."},
        DamageCase{"HugeK", WithLine(2, "21"),
                   "line 2 holds \"21\", but the number of predictor variables must be from 0 "
                   "to 20."},
        DamageCase{"EndsAfterTheSignature", FirstLines(1),
                   "it ends after line 1, before the number of predictor variables."},
        DamageCase{"EndsInTheGrid", FirstLines(12),
                   "it ends after line 12, but an equation with 2 predictors has 22 lines."},
        DamageCase{"EndsBeforeTheLastCorrelation", FirstLines(21),
                   "it ends after line 21, but an equation with 2 predictors has 22 lines."},
        DamageCase{"OnePredictorFileEndingEarly", WithLine(2, "1").substr(0, FirstLines(14).size()),
                   "it ends after line 14, but an equation with 1 predictor has 15 lines."},
        DamageCase{"CorrelationNotANumber", WithLine(21, "abc"),
                   "line 21 holds \"abc\", which is not a number."},
        DamageCase{"CorrelationWithComma", WithLine(21, "-0,24"),
                   "line 21 holds \"-0,24\", which is not a number."},
        DamageCase{"EmptyCorrelationLine", WithLine(21, ""),
                   "line 21 holds \"\", which is not a number."},
        DamageCase{"DiagonalNotOne", WithLine(22, "0.9"),
                   "line 22 holds \"0.9\", but a predictor's correlation with itself (the "
                   "matrix's diagonal) must be 1."},
        // A line too many in the grid shifts everything after it: caught
        // at the diagonal.
        DamageCase{"ExtraGridLine", WithLine(14, "71\r\nextra"),
                   "line 20 holds \"16\", but a predictor's correlation with itself (the "
                   "matrix's diagonal) must be 1."},
        DamageCase{"TextAfterTheLastCorrelation", kExample + "\r\n1\r\n",
                   "line 24 holds \"1\", but an equation with 2 predictors ends at line 22."},
        // A character of code 26 ends the file only at its very end;
        // elsewhere it is part of its line, shown escaped.
        DamageCase{"CharacterTwentySixInACorrelation",
                   WithLine(21,
                            "-0.2\x1A"
                            "4"),
                   "line 21 holds \"-0.2\\x1A4\", which holds a control character (code "
                   "26)."},
        DamageCase{"TextAfterAnEndMark", kExample + "\x1A" + "more",
                   "line 23 holds \"\\x1Amore\", but an equation with 2 predictors ends at "
                   "line 22."},
        DamageCase{"EscapeSequenceInAName", WithLine(10, "\x1B[2JAge"),
                   "line 10 holds \"\\x1B[2JAge\", which holds a control character (code 27)."},
        DamageCase{"C1ControlInAName",
                   WithLine(15,
                            "Years\xC2\x9B"
                            "2J"),
                   "line 15 holds \"Years\\u009B2J\", which holds a control character (code "
                   "155)."},
        DamageCase{"CorrelationTooSmallToStore", WithLine(21, "1e-400"),
                   "line 21 holds \"1e-400\", which is too small to store."},
        DamageCase{"CorrelationTooLargeToStore", WithLine(21, "-0.5e400"),
                   "line 21 holds \"-0.5e400\", which is too large to store."},
        DamageCase{"LongTokenIsQuotedInPart", WithLine(21, std::string(500000, '7') + "x"),
                   "line 21 holds \"" + std::string(40, '7') +
                       "...\", which is longer than the 320 characters an entry can have."},
        DamageCase{"LongNameIsRefusedByItsLine", WithLine(7, std::string(321, 'N')),
                   "line 7 holds \"" + std::string(40, 'N') +
                       "...\", which is longer than the 320 characters an entry can have."},
        DamageCase{"NotANumberQuotedInPart", WithLine(21, std::string(300, '7') + "x"),
                   "line 21 holds \"" + std::string(40, '7') + "...\", which is not a number."}),
    [](const ::testing::TestParamInfo<DamageCase>& row) { return row.param.name; });

// A file cut after a line names the same line whether its last line kept
// its line end (CR LF, CR or LF), kept half of a CR LF, or has none.
TEST_F(EquationFileTest, ACutFileNamesTheSameLineWithAndWithoutTheFinalLineEnd) {
    const struct {
        int lines;
        std::string problem;
    } cases[] = {
        {1, "it ends after line 1, before the number of predictor variables."},
        {2, "it ends after line 2, but an equation with 2 predictors has 22 lines."},
        {7, "it ends after line 7, but an equation with 2 predictors has 22 lines."},
        {21, "it ends after line 21, but an equation with 2 predictors has 22 lines."},
    };
    for (const auto& c : cases) {
        const std::string ended = FirstLines(c.lines);
        const std::string bare = ended.substr(0, ended.size() - 2);
        // A reader that counted line ends would name one line fewer for the last variant, and one
        // that took the empty rest after a line end for a line would name one more for the first.
        // All four must give the same number.
        for (const std::string& bytes : {ended, bare + "\r", bare + "\n", bare}) {
            SCOPED_TRACE(std::to_string(c.lines) + " lines, " + std::to_string(bytes.size()) +
                         " bytes");
            // The recorder adds to its list, so without this the second variant would be compared
            // with two messages.
            messages.Clear();
            EXPECT_FALSE(Load(bytes).DataLoaded);
            EXPECT_EQ(messages.entries, ReadError(c.problem));
        }
    }
}

TEST_F(EquationFileTest, EmptyFileAndFolderAreReported) {
    EXPECT_FALSE(Load("").DataLoaded);
    EXPECT_EQ(messages.entries, ReadError("it is empty."));

    messages.Clear();
    const fs::path sub = folder / "sub";
    fs::create_directory(sub);
    // A folder counts as found: something exists under the path, so the user is told why it cannot
    // be read instead of getting the silence of a missing file.
    const EquationFileLoad load = LoadEquationFile(sub, messages);
    EXPECT_TRUE(load.FileFound);
    EXPECT_FALSE(load.DataLoaded);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"The equation file \"" + sub.string() +
                                                         "\" could not be opened (Is a "
                                                         "directory)."});
}

// ------------------------------------------------- kind and item lines

TEST_F(EquationFileTest, OnlyAnEquationFileIsTakenForOne) {
    WriteFile(file, kExample);
    EXPECT_TRUE(IsEquationFile(file));
    // A summary-statistics file begins with its number of predictors.
    WorksheetEntries summary;
    summary.PredictorCountText = "1";
    summary.SampleSizeText = "20";
    summary.Grid = {{"Criterion", "100", "15", "85"}, {"Predictor 1", "50", "10", "60"}};
    const fs::path summaryFile = folder / "Vornex.txt";
    ASSERT_TRUE(SaveSummaryFile(summaryFile, summary, 2, messages));
    EXPECT_FALSE(IsEquationFile(summaryFile));
    EXPECT_FALSE(IsEquationFile(folder / "missing.txt"));
    // These are the first four characters of the signature. A check that compared just the bytes
    // present would accept this short file.
    WriteFile(file, "Vorn");
    EXPECT_FALSE(IsEquationFile(file));
}

TEST_F(EquationFileTest, EachCheckedItemIsOnTheLineNamedForIt) {
    // Each item of distinct text, so that a wrong line cannot match.
    EquationEntries entries;
    entries.PredictorCountText = "3";
    // These texts are not numbers, yet the save is expected to succeed: it writes the boxes as
    // typed and leaves checking them to others. That lets every item carry a recognisable text.
    entries.SampleSizeText = "N";
    entries.InterceptText = "a";
    entries.StandardErrorText = "se";
    entries.RSquaredText = "r2";
    entries.Grid.resize(4);
    for (int r = 0; r <= 3; ++r)
        for (int c = 1; c <= 5; ++c)
            entries.Grid[static_cast<std::size_t>(r)].Cell(c) =
                "cell " + std::to_string(r) + "," + std::to_string(c);
    // The off-diagonal values are 0.1 * 3 + 0.02 = 0.32, 0.1 * 4 + 0.03 = 0.43 and 0.1 * 5 + 0.06
    // = 0.56. They differ from one another, so a mix-up between two correlation lines is seen.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            entries.Matrix(i, j) = i == j ? 1 : 0.1 * (i + j) + 0.01 * i * j;  // symmetric
    ASSERT_TRUE(SaveEquationFile(file, entries, 3, messages));
    std::vector<std::string> lines;
    {
        // getline splits at LF and leaves the CR at the end of each line, so the last character is
        // cut off before the lines are compared with the items.
        std::istringstream in(ReadFile(file));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.substr(0, line.size() - 1));
    }
    const auto lineOf = [&lines](int n) { return lines.at(static_cast<std::size_t>(n) - 1); };

    const struct {
        EquationField field;
        std::string text;
    } boxes[] = {{EquationField::PredictorCountBox, "3"},
                 {EquationField::SampleSizeBox, "N"},
                 {EquationField::InterceptBox, "a"},
                 {EquationField::StandardErrorBox, "se"},
                 {EquationField::RSquaredBox, "r2"}};
    for (const auto& box : boxes) EXPECT_EQ(lineOf(EquationFileLineOf({box.field}, 3)), box.text);
    for (int r = 0; r <= 3; ++r)
        for (int c = 1; c <= 5; ++c) {
            // The location takes the column before the row. For predictor 2 and the SD column the
            // expected line is 18: nine lines come before the predictors, five belong to predictor
            // 1, and the SD is the fourth of the next five.
            const int line = EquationFileLineOf({EquationField::GridCell, c, r}, 3);
            if (r == 0 && (c == kEquationCoefficientColumn || c == kEquationMeanColumn)) {
                EXPECT_EQ(line, 0);  // not in the file
                continue;
            }
            EXPECT_EQ(lineOf(line), entries.Grid[static_cast<std::size_t>(r)].Cell(c))
                << r << "," << c;
        }
    // A default location names no item, and 0 is the answer for that too, so a caller can test for
    // 0 before pointing into the file.
    EXPECT_EQ(EquationFileLineOf(EquationLocation{}, 3), 0);
    // The matrix form's cell in row r, column c (c <= r): 0.32, 0.43, 0.56.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= r; ++c)
            EXPECT_EQ(lineOf(EquationFileLineOf({EquationField::MatrixCell, c, r}, 3)),
                      r == c ? "1" : FormatGeneral(entries.Matrix(c, r), 15))
                << r << "," << c;
}

// ------------------------------------------------------------ failures

TEST_F(EquationFileTest, SaveIntoMissingFolderFailsAndNamesThePath) {
    const fs::path missing = folder / "no such folder" / "equation.txt";
    // The folder is not created on the way: the save fails and passes on the system's reason, so
    // that a mistyped path does not leave new folders behind.
    EXPECT_FALSE(SaveEquationFile(missing, ExampleEntries(), 2, messages));
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{
                  {Kind::Error, "Input/output error: the equation could not be saved to \"" +
                                    missing.string() + "\" (No such file or directory)."}}));
}

TEST_F(EquationFileTest, NonFiniteCorrelationIsNotSavedAndTheOldFileStays) {
    WriteFile(file, "old");
    EquationEntries entries = ExampleEntries();
    // Only the element below the diagonal becomes NaN, while (1, 2) keeps -0.24. A check that
    // looked at the upper triangle alone would let this record through.
    entries.Matrix(2, 1) = std::nan("");
    EXPECT_FALSE(SaveEquationFile(file, entries, 2, messages));
    // The old content shows that the refusal comes before the file is touched. Opening it for
    // writing first would have emptied it.
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(messages.Count(Kind::Error), 1u);
}

TEST_F(EquationFileTest, ReadOnlyFileIsNotReplaced) {
    // Root may write any file: the refusal is an ordinary user's (a child
    // that gives up root when the tests run as root).
    WriteFile(file, "old");
    fs::permissions(file, fs::perms::owner_read);
    if (RunsAsNobody()) {
        // The child must own the folder as well as the file. Otherwise the save could fail for
        // want of rights in the folder, and the test would pass without the file's read-only mode
        // playing a part.
        ASSERT_EQ(::chown(file.parent_path().c_str(), kNobodyId, kNobodyId), 0);
        ASSERT_EQ(::chown(file.c_str(), kNobodyId, kNobodyId), 0);
    }
    const UnprivilegedRun run = RunUnprivileged([&](std::string&) {
        const bool saved = SaveEquationFile(file, ExampleEntries(), 2, messages);
        // The child hands its result back as a number, 0 for a refused save and 1 for a replaced
        // file, which the test compares after the child has ended.
        return saved ? 1 : 0;
    });
    if (!run.Ran) GTEST_SKIP() << "cannot run as an ordinary user: " << run.Text;
    EXPECT_EQ(run.Code, 0) << "1: the file was replaced, 2: not one error message";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    // The content is read back by the parent, independently of what the child returned, so a save
    // that damaged the file and then reported failure is caught too.
    EXPECT_EQ(ReadFile(file), "old");
}

}  // namespace
