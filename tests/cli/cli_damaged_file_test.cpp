// Damaged and hostile input files given to vornex-cli: each is refused
// with a message naming the line and what it should hold (or holds), exit
// code 1 and nothing on standard output, by report and by cases alike;
// files that are whole apart from a harmless difference (a byte order
// mark, Windows-1252 names) are analysed as the clean file is.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "cli_test_support.h"

namespace {

// examples/memory.txt with line `line` (from 1) replaced by text.
std::string MemoryWithLine(int line, const std::string& text) {
    const std::string original = ReadFile(ExampleFile("memory.txt"));
    std::string bytes;
    std::size_t start = 0;
    for (int i = 1; start < original.size(); ++i) {
        const std::size_t end = original.find("\r\n", start);
        bytes += (i == line ? text : original.substr(start, end - start)) + "\r\n";
        start = end + 2;
    }
    return bytes;
}

// The first `lines` lines of examples/memory.txt.
std::string MemoryLines(int lines) {
    const std::string original = ReadFile(ExampleFile("memory.txt"));
    std::size_t end = 0;
    for (int i = 0; i < lines; ++i) end = original.find("\r\n", end) + 2;
    return original.substr(0, end);
}

struct DamagedFile {
    const char* name;
    std::string bytes;
    std::string message;  // the whole of standard error, @ for the path
};

class CliDamagedFile : public testing::TestWithParam<DamagedFile> {};

TEST_P(CliDamagedFile, IsRefusedByReportAndCasesWithItsLine) {
    TemporaryFolder folder;
    const std::string path = folder / "damaged.txt";
    WriteFile(path, GetParam().bytes);
    std::string expected = GetParam().message;
    for (std::size_t at; (at = expected.find('@')) != std::string::npos;)
        expected.replace(at, 1, path);
    for (const bool cases : {false, true}) {
        const ProgramRun run =
            cases ? Cli({"cases", path, ExampleFile("memory-cases.csv")}) : Cli({"report", path});
        EXPECT_EQ(run.ExitCode, 1) << (cases ? "cases" : "report");
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, expected) << (cases ? "cases" : "report");
    }
}

const std::string kUnreadable = "The file \"@\" could not be read: ";

INSTANTIATE_TEST_SUITE_P(
    Table, CliDamagedFile,
    testing::Values(
        // Cut after 22 of its 28 lines: taken with the missing correlations
        // as 0 it gave t = -2.0308 (the whole file: -2.4176) and exit 0.
        DamagedFile{"CutAfter22Lines", MemoryLines(22),
                    kUnreadable +
                        "it ends after line 22, but line 23 should hold the correlation of "
                        "variables 3 and 2 (a file with 3 predictor variables has 28 lines).\n"},
        // A character of code 26 inside a number: analysed as -0.4 with the
        // rest of the file gone it gave t = -1.5670 and exit 0.
        DamagedFile{"EndMarkInANumber",
                    MemoryWithLine(20,
                                   "-0.4\x1a"
                                   "00"),
                    kUnreadable + "line 20 holds \"-0.4\\x1A00\", which is not a number.\n"},
        DamagedFile{"EmptyFile", "", kUnreadable + "it is empty.\n"},
        DamagedFile{"LineTooMany", MemoryLines(28) + "0.5\r\n",
                    kUnreadable +
                        "line 29 holds \"0.5\", but a file with 3 predictor variables ends at "
                        "line 28.\n"},
        // Rounded to 123457 and analysed before.
        DamagedFile{"FractionalSampleSize", MemoryWithLine(2, "123456.7"),
                    kUnreadable + "line 2 holds \"123456.7\", but the sample size must be a whole "
                                  "number.\n"},
        // Blamed line 7 ("Age") before.
        DamagedFile{"NoPredictors", MemoryWithLine(1, "0"),
                    kUnreadable +
                        "line 1 holds \"0\", but the number of predictor variables must be from "
                        "1 to 19.\n"},
        // Blamed line 3 before.
        DamagedFile{"EmptyPredictorCountLine", MemoryWithLine(1, ""),
                    kUnreadable + "line 1 is empty, but it should hold the number of predictor "
                                  "variables.\n"},
        // Called "not a number" before.
        DamagedFile{"CorrelationTooSmallToStore", MemoryWithLine(22, "1e-400"),
                    kUnreadable + "line 22 holds \"1e-400\", which is too small to store.\n"},
        // The value was not named before.
        DamagedFile{"CorrelationAboveOne", MemoryWithLine(22, "1.5"),
                    "Valid matrix values are BETWEEN -1 and +1. Please re-enter matrix "
                    "values\n(@, line 22 holds \"1.5\")\n"},
        // The escape sequence cleared the terminal when the report was printed.
        DamagedFile{"EscapeSequenceInAName", MemoryWithLine(7, "\x1b[2J\x1b[HAge"),
                    kUnreadable +
                        "line 7 holds \"\\x1B[2J\\x1B[HAge\", which holds a control character "
                        "(code 27).\n"},
        // A 5 MB token was echoed whole (the file's size is refused now;
        // a token that fits in the file is quoted in part).
        DamagedFile{"HugeToken", MemoryWithLine(2, std::string(500000, '9') + "x"),
                    kUnreadable + "line 2 holds \"" + std::string(40, '9') +
                        "...\", which is not a number.\n"},
        // Longer than any entry: refused by its line, not carried on.
        DamagedFile{"HugeTokenInAMean", MemoryWithLine(4, std::string(500000, '5') + "x"),
                    kUnreadable + "line 4 holds \"" + std::string(40, '5') +
                        "...\", which is longer than the 320 characters an entry can have.\n"},
        DamagedFile{"LongName", MemoryWithLine(7, std::string(321, 'A')),
                    kUnreadable + "line 7 holds \"" + std::string(40, 'A') +
                        "...\", which is longer than the 320 characters an entry can have.\n"},
        // A 1 GB file took 2 min and 4.2 GB of memory to refuse.
        DamagedFile{"LargerThanAnySummaryFile", MemoryLines(28) + std::string(1 << 20, ' '),
                    "Cannot read @: it is 1.0 MiB (1048742 bytes), more than the 1 MiB such a "
                    "file can be\n"}),
    [](const testing::TestParamInfo<DamagedFile>& row) { return row.param.name; });

TEST(CliDamagedFile, ByteOrderMarkAndWindows1252NamesAreRead) {
    TemporaryFolder folder;
    const ProgramRun clean = Cli({"report", ExampleFile("memory.txt")});
    ASSERT_EQ(clean.ExitCode, 0);

    // Windows Notepad begins a UTF-8 file with a byte order mark.
    WriteFile(folder / "bom.txt", "\xEF\xBB\xBF" + ReadFile(ExampleFile("memory.txt")));
    const ProgramRun bom = Cli({"report", folder / "bom.txt"});
    EXPECT_EQ(bom.ExitCode, 0) << bom.Err;
    EXPECT_EQ(bom.Out, clean.Out);
    EXPECT_EQ(bom.Err, "");

    // Older Windows programs wrote names in Windows-1252; the report shows
    // them in UTF-8.
    WriteFile(folder / "cp1252.txt", MemoryWithLine(3,
                                                    "Ged\xE4"
                                                    "chtnis"));
    const ProgramRun named = Cli({"report", folder / "cp1252.txt"});
    EXPECT_EQ(named.ExitCode, 0) << named.Err;
    EXPECT_NE(named.Out.find("Ged\xC3\xA4"
                             "chtnis"),
              std::string::npos);
    EXPECT_EQ(named.Out.find("Ged\xE4"), std::string::npos);
}

TEST(CliDamagedFile, ANonRegularFileIsRefusedBeforeItIsOpened) {
    // A named pipe would wait for a writer for ever.
    TemporaryFolder folder;
    const std::string pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string memory = ExampleFile("memory.txt");
    const std::string table = ExampleFile("memory-cases.csv");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"report", pipe},
         "Cannot read " + pipe + ": it is a named pipe (FIFO), not a regular file\n"},
        {{"cases", pipe, table},
         "Cannot read " + pipe + ": it is a named pipe (FIFO), not a regular file\n"},
        {{"cases", memory, pipe},
         "Cannot read " + pipe + ": it is a named pipe (FIFO), not a regular file\n"},
        {{"report", "/dev/null"}, "Cannot read /dev/null: it is a device, not a regular file\n"},
        {{"cases", memory, "/dev/zero"},
         "Cannot read /dev/zero: it is a device, not a regular file\n"},
        {{"report", folder.Path().string()},
         "Cannot read " + folder.Path().string() + ": it is a folder, not a file\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Cli(c.args);
        EXPECT_EQ(run.ExitCode, 1) << c.args[1];
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, c.message);
    }
}

TEST(CliDamagedFile, CaseIdsWithControlCharactersAreRefusedByTheirRow) {
    TemporaryFolder folder;
    WriteFile(folder / "cases.csv",
              "id,Memory,Age,Education,Vocabulary\n"
              "\x1b]0;owned\x07,31,62,16,55\n"
              "\"bell\x07\",31,62,16,55\n"
              "fine,31,62,16,55\n");
    const ProgramRun run = Cli({"cases", ExampleFile("memory.txt"), folder / "cases.csv"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err,
              "line 2, column 1: the id \"\\x1B]0;owned\\x07\" holds a control character (code "
              "27)\n"
              "line 3, column 1: the id \"bell\\x07\" holds a control character (code 7)\n");
    EXPECT_EQ(run.Out.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.Out.find('\x07'), std::string::npos);
    EXPECT_NE(run.Out.find("\nfine,"), std::string::npos);
}

}  // namespace
