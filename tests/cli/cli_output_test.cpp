// End-to-end tests of where the cases command's results go: an --output
// file is never one of the inputs, keeps its permissions and owner, is
// left alone when the user may not write it or the run breaks off, and a
// pipe or device named as output is written rather than replaced; the
// JSON output reads in a strict JSON parser whatever bytes the ids hold.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "cli_commands.h"
#include "cli_test_support.h"
#include "csv_table.h"
#include "unprivileged_child.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kHeader = "id,Memory,Age,Education,Vocabulary\n";

std::size_t FilesIn(const TemporaryFolder& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()));
}

unsigned ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(CliOutput, AnOutputThatIsOneOfTheInputsIsRefusedBeforeAnythingIsWritten) {
    TemporaryFolder folder;
    const std::string summary = folder / "memory.txt";
    const std::string table = folder / "cases.csv";
    WriteFile(summary, ReadFile(ExampleFile("memory.txt")));
    // Every row fails: a run that went ahead would leave the header alone.
    WriteFile(table, kHeader + "a,x,1,2,3\n");
    fs::create_symlink("cases.csv", folder / "link.csv");
    fs::create_hard_link(summary, folder / "hard.txt");
    const std::string summaryText = ReadFile(summary);
    const std::string tableText = ReadFile(table);

    struct Case {
        std::string output;
        std::string input;  // the input it names
    } cases[] = {
        {summary, summary},
        {table, table},
        {folder / "link.csv", table},
        {folder / "hard.txt", summary},
        {folder.Path().string() + "/./cases.csv", table},
    };
    for (const Case& c : cases) {
        for (const char* format : {"csv", "json"}) {
            const ProgramRun run =
                Cli({"cases", summary, table, "--output", c.output, "--format", format});
            EXPECT_EQ(run.ExitCode, 1) << c.output;
            EXPECT_EQ(run.Err, "Cannot write " + c.output + ": it is the input file " + c.input +
                                   ", which the results would replace\n");
            EXPECT_EQ(ReadFile(summary), summaryText) << c.output;
            EXPECT_EQ(ReadFile(table), tableText) << c.output;
            EXPECT_TRUE(fs::is_symlink(folder / "link.csv"));
        }
    }
    EXPECT_EQ(FilesIn(folder), 4u);
}

TEST(CliOutput, AReplacedOutputKeepsItsPermissionsAndANewOneGetsTheUsualOnes) {
    TemporaryFolder folder;
    const std::string output = folder / "results.csv";
    const std::vector<std::string> args = {"cases", ExampleFile("memory.txt"),
                                           ExampleFile("memory-cases.csv"), "--output", output};
    const std::string results =
        Cli({"cases", ExampleFile("memory.txt"), ExampleFile("memory-cases.csv")}).Out;
    const ProgramRun fresh = Cli(args);
    ASSERT_EQ(fresh.ExitCode, 0) << fresh.Err;
    EXPECT_EQ(ReadFile(output), results);
    const mode_t umask = ::umask(0);
    ::umask(umask);
    EXPECT_EQ(ModeOf(output), 0666u & ~umask);

    for (const unsigned mode : {0600u, 0640u, 0444u}) {
        WriteFile(output, "old\n");
        ASSERT_EQ(::chmod(output.c_str(), mode), 0);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(output.c_str(), kNobodyId, kNobodyId), 0);
        }
        const ProgramRun run = Cli(args);
        if (::geteuid() != 0 && mode == 0444u) {
            EXPECT_EQ(run.ExitCode, 1);  // see the unprivileged test below
            continue;
        }
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(ReadFile(output), results);
        EXPECT_EQ(ModeOf(output), mode) << std::oct << mode;
        if (::geteuid() == 0) {
            struct stat info {};
            ASSERT_EQ(::stat(output.c_str(), &info), 0);
            EXPECT_EQ(info.st_uid, kNobodyId) << "the owner was not kept";
        }
    }
}

TEST(CliOutput, AnOrdinaryUserCannotReplaceAnOutputHeMayNotWrite) {
    TemporaryFolder folder;
    const std::string summary = folder / "memory.txt";
    const std::string table = folder / "cases.csv";
    const std::string output = folder / "results.csv";
    WriteFile(summary, ReadFile(ExampleFile("memory.txt")));
    WriteFile(table, ReadFile(ExampleFile("memory-cases.csv")));
    WriteFile(output, "old\n");
    ASSERT_EQ(::chmod(output.c_str(), 0444), 0);
    if (RunsAsNobody()) {
        for (const std::string& path : {folder.Path().string(), summary, table, output})
            ASSERT_EQ(::chown(path.c_str(), kNobodyId, kNobodyId), 0);
    }
    const UnprivilegedRun run = RunUnprivileged([&](std::string& text) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = RunCli({"cases", summary, table, "--output", output}, out, err, false);
        text = out.str() + err.str();
        return code;
    });
    if (!run.Ran) GTEST_SKIP() << "cannot run as an ordinary user: " << run.Text;
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Text, "Cannot write " + output + ": Permission denied\n");
    EXPECT_EQ(ReadFile(output), "old\n");
    EXPECT_EQ(ModeOf(output), 0444u);
    EXPECT_EQ(FilesIn(folder), 3u);
}

TEST(CliOutput, APipeNamedAsOutputIsWrittenAndStaysAPipe) {
    TemporaryFolder folder;
    const std::string pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadFile(pipe); });
    const ProgramRun run = Cli(
        {"cases", ExampleFile("memory.txt"), ExampleFile("memory-cases.csv"), "--output", pipe});
    reader.join();
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(received,
              Cli({"cases", ExampleFile("memory.txt"), ExampleFile("memory-cases.csv")}).Out);
    struct stat info {};
    ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(FilesIn(folder), 1u);
}

// /dev/stdout (and the shell's /dev/fd/N) name a pipe through a link that
// leads to no path: the results go into the pipe (they were refused as
// "No such file or directory"). The test's standard output is a pipe.
TEST(CliOutput, DevStdoutAsOutputReachesAPipedStandardOutput) {
    const std::vector<std::string> args = {"cases", ExampleFile("memory.txt"),
                                           ExampleFile("memory-cases.csv")};
    std::vector<std::string> toStdout = args;
    toStdout.insert(toStdout.end(), {"--output", "/dev/stdout"});
    const ProgramRun run = Cli(toStdout);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, Cli(args).Out);
}

TEST(CliOutput, ARunThatBreaksOffKeepsTheOldOutputFile) {
    // A file size limit of 8 blocks (4 KiB) stops the write part way, as a
    // full disk would; the shell ignores the signal the limit raises, so
    // that the program sees the error.
    TemporaryFolder folder;
    const std::string output = folder / "results.csv";
    WriteFile(output, "the old results\n");
    const std::string command = "trap '' XFSZ; ulimit -f 8; exec " + CliPath() + " cases " +
                                ExampleFile("memory.txt") + " " + ExampleFile("memory-cases.csv") +
                                " --output " + output;
    const ProgramRun run = RunProgram("/bin/sh", {"-c", command});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "Cannot write " + output + ": File too large\n");
    EXPECT_EQ(ReadFile(output), "the old results\n");
    EXPECT_EQ(FilesIn(folder), 1u);

    // On standard output the rows written before the fault stay written.
    const ProgramRun full =
        RunProgram("/bin/sh", {"-c", CliPath() + " cases " + ExampleFile("memory.txt") + " " +
                                         ExampleFile("memory-cases.csv") + " > /dev/full"});
    EXPECT_EQ(full.ExitCode, 1);
    EXPECT_EQ(full.Err, "Cannot write the results to standard output: No space left on device\n");
}

TEST(CliOutput, IdsWithAnyBytesGiveJsonThatReadsAndCsvThatReadsBack) {
    // Ids holding control characters other than tab and line breaks are
    // refused by their row (see the damaged-file tests); what is left must
    // give JSON that a JSON reader takes and CSV that reads back.
    TemporaryFolder folder;
    const std::string table = folder / "cases.csv";
    struct Case {
        std::string id;    // as the table holds it
        std::string json;  // as a JSON reader gives it back
        std::string csv;   // as the CSV output gives it back
    } const cases[] = {
        {"plain", "plain", "plain"},
        {"tab\there", "tab\there", "tab\there"},
        {"\"two\nlines\"", "two\nlines", "two\nlines"},
        {"\"cr\rhere\"", "cr\rhere", "cr\rhere"},
        {"caf\xC3\xA9", "caf\xC3\xA9", "caf\xC3\xA9"},
        // Not UTF-8: a table of an older Windows program, read as
        // Windows-1252 and written as UTF-8.
        {"Gro\xDF", "Gro\xC3\x9F", "Gro\xC3\x9F"},
        {"\xFF", "\xC3\xBF", "\xC3\xBF"},
    };
    std::string text = kHeader;
    for (const Case& c : cases) text += c.id + ",31,62,16,55\n";
    WriteFile(table, text);

    const ProgramRun run = Cli({"cases", ExampleFile("memory.txt"), table, "--format", "json"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    json parsed;
    ASSERT_NO_THROW(parsed = json::parse(run.Out)) << run.Out;
    ASSERT_EQ(parsed.size(), std::size(cases));
    for (std::size_t i = 0; i < parsed.size(); ++i)
        EXPECT_EQ(parsed[i]["id"].get<std::string>(), cases[i].json) << i;

    // The CSV output quotes each id that holds anything but printable
    // text, so that it reads back as it was.
    const ProgramRun csv = Cli({"cases", ExampleFile("memory.txt"), table});
    EXPECT_EQ(csv.ExitCode, 0) << csv.Err;
    const std::vector<CsvRecord> records = ParseCsv(csv.Out);
    ASSERT_EQ(records.size(), std::size(cases) + 1);
    for (std::size_t i = 1; i < records.size(); ++i) {
        EXPECT_FALSE(records[i].Error) << i;
        EXPECT_EQ(records[i].Fields[0].Text, cases[i - 1].csv) << i;
    }
    EXPECT_NE(csv.Out.find("\n\"tab\there\","), std::string::npos);
}

TEST(CliOutput, AResultBeyondTheDoubleRangeFailsItsRowLikeANonFiniteOne) {
    // With the example's coefficients these scores predict about 1.5e308,
    // and the discrepancy from -1.7e308 would be -3.2e308.
    TemporaryFolder folder;
    const std::string table = folder / "cases.csv";
    WriteFile(table, kHeader + "huge,-1.7e308,-1.7e308,1.7e308,1.7e308\nfine,31,62,16,55\n");
    const ProgramRun run = Cli({"cases", ExampleFile("memory.txt"), table, "--format", "json"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err,
              "line 2: the analysis failed: The analysis could not produce finite results: the "
              "discrepancy between the obtained and predicted scores is not a finite number. "
              "Check the summary statistics and the case's scores.\n");
    json parsed;
    ASSERT_NO_THROW(parsed = json::parse(run.Out));
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0]["id"], "fine");
}

}  // namespace
