// End-to-end tests of `vornex-cli profile` on the example battery (three
// summary-statistics files and two equation files): each test's numbers
// are those that `vornex-cli report` gives for its file alone (JSON read
// back with nlohmann-json, CSV with the program's RFC 4180 reader, text
// against the single report's lines); the base rates reproduce with the
// fixed seed; the figure is well-formed XML (xmllint) and has one point
// per test; wrong usage and bad files end with the report command's exit
// codes and name the file at fault.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "cli_test_support.h"
#include "csv_table.h"

namespace {

using nlohmann::json;

const std::vector<std::string> kBatteryFiles = {"story-recall.txt", "naming-equation.txt",
                                                "digit-span.txt", "trail-making-b.txt",
                                                "fluency-equation.txt"};
const char* const kImpairment = "--impairment=below,below,below,above,below";

std::string BatteryFile(const std::string& name) {
    return ExampleFile("battery/" + name);
}

std::vector<std::string> ProfileArgs(std::vector<std::string> extra) {
    std::vector<std::string> args = {"profile"};
    for (const std::string& f : kBatteryFiles) args.push_back(BatteryFile(f));
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

json ReportCase(const std::string& file, const std::string& interval) {
    const ProgramRun run = Cli({"report", file, "--format", "json", "--interval", interval});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    return json::parse(run.Out).at("case");
}

// The numbers as written (17 significant digits), so that equal means
// identical to the last digit.
std::string Raw(const json& value) {
    return value.dump();
}

TEST(CliProfile, EachTestHoldsTheNumbersOfItsOwnReport) {
    for (const std::string& interval : {std::string("two-sided"), std::string("one-sided-lower")}) {
        SCOPED_TRACE(interval);
        const ProgramRun run =
            Cli(ProfileArgs({"--format", "json", "--interval", interval, kImpairment}));
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
        const json profile = json::parse(run.Out);
        const json& tests = profile.at("tests");
        ASSERT_EQ(tests.size(), kBatteryFiles.size());
        int abnormal = 0;
        for (std::size_t i = 0; i < kBatteryFiles.size(); ++i) {
            const json single = ReportCase(BatteryFile(kBatteryFiles[i]), interval);
            const json& row = tests[i];
            EXPECT_EQ(row.at("file"), kBatteryFiles[i]);
            ASSERT_FALSE(single.empty());
            for (const auto& [key, value] : single.items())
                EXPECT_EQ(Raw(row.at(key)), Raw(value)) << kBatteryFiles[i] << " " << key;
            // Abnormal: one-tailed p < 0.05 on the side of impairment.
            const bool above = i == 3;
            const double t = row.at("t").get<double>();
            const bool expected =
                row.at("p_one_tailed").get<double>() < 0.05 && (above ? t > 0 : t < 0);
            EXPECT_EQ(row.at("abnormal").get<bool>(), expected) << kBatteryFiles[i];
            EXPECT_EQ(row.at("impairment"), above ? "above" : "below");
            abnormal += expected;
        }
        EXPECT_EQ(profile.at("abnormal_count"), abnormal);
        EXPECT_TRUE(profile.at("base_rates").is_null());
        // The example battery shows a pattern: some tests abnormal, not all.
        EXPECT_GE(abnormal, 2);
        EXPECT_LT(abnormal, 5);
    }
}

TEST(CliProfile, CsvReadsBackToTheSameNumbersAsJson) {
    // A one-sided interval leaves the limit it does not define empty in the
    // CSV, as JSON makes it null.
    for (const std::string interval : {"--interval=two-sided", "--interval=one-sided-upper"}) {
        SCOPED_TRACE(interval);
        const ProgramRun csvRun = Cli(ProfileArgs({"--format=csv", interval, kImpairment}));
        const ProgramRun jsonRun = Cli(ProfileArgs({"--format=json", interval, kImpairment}));
        ASSERT_EQ(csvRun.ExitCode, 0) << csvRun.Err;
        ASSERT_EQ(jsonRun.ExitCode, 0) << jsonRun.Err;
        const std::vector<CsvRecord> records = ParseCsv(csvRun.Out);
        ASSERT_EQ(records.size(), kBatteryFiles.size() + 1);
        const json tests = json::parse(jsonRun.Out).at("tests");
        const auto& header = records[0].Fields;
        EXPECT_EQ(header.front().Text, "test");
        EXPECT_EQ(header.back().Text, "abnormal");
        for (std::size_t r = 1; r < records.size(); ++r) {
            const json& row = tests[r - 1];
            ASSERT_FALSE(records[r].Error);
            ASSERT_EQ(records[r].Fields.size(), header.size());
            if (interval == "--interval=one-sided-upper") {
                EXPECT_TRUE(row.at("zop_lower").is_null());
                EXPECT_TRUE(row.at("percentage_lower").is_null());
                EXPECT_FALSE(row.at("zop_upper").is_null());
            }
            for (std::size_t f = 0; f < header.size(); ++f) {
                const std::string& key = header[f].Text;
                const std::string& field = records[r].Fields[f].Text;
                const json& value = row.at(key);
                if (value.is_string())
                    EXPECT_EQ(field, value.get<std::string>()) << key;
                else if (value.is_boolean())
                    EXPECT_EQ(field, value.get<bool>() ? "yes" : "no") << key;
                else if (value.is_null())
                    EXPECT_EQ(field, "") << key;
                else  // the same 17 digits read back to the same double
                    EXPECT_EQ(std::strtod(field.c_str(), nullptr), value.get<double>()) << key;
            }
        }
    }
}

// The number after the last "=" of the first line of text that starts with
// prefix.
std::string ReportNumber(const std::string& report, const std::string& prefix) {
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) {
            std::string number = line.substr(line.rfind('=') + 1);
            number.erase(0, number.find_first_not_of(' '));
            number.erase(number.find_last_not_of(' ') + 1);
            return number;
        }
    return "(no line " + prefix + ")";
}

TEST(CliProfile, TextTablesShowTheSingleReportsFigures) {
    const ProgramRun run = Cli(ProfileArgs({kImpairment}));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::string& text = run.Out;
    EXPECT_NE(text.find(" PROFILE OF THE CASE ACROSS A BATTERY OF TESTS\n"), std::string::npos);
    EXPECT_NE(text.find("\n The base rate of such a profile among healthy people needs the tests' "
                        "correlation matrix.\n"),
              std::string::npos);
    EXPECT_EQ(text.find("Monte Carlo"), std::string::npos);

    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    for (std::size_t i = 0; i < kBatteryFiles.size(); ++i) {
        const ProgramRun single = Cli({"report", BatteryFile(kBatteryFiles[i])});
        ASSERT_EQ(single.ExitCode, 0);
        // The row of the t-test table: " No.  Name ...", the first line
        // after the table's heading that starts with the test's number.
        const std::string start = "    " + std::to_string(i + 1) + "  ";
        std::vector<std::string> rows;
        for (const std::string& line : lines)
            if (line.rfind(start, 0) == 0) rows.push_back(line);
        ASSERT_EQ(rows.size(), 3u) << kBatteryFiles[i];  // tests, t tests, effect sizes
        const auto hasWord = [](const std::string& row, const std::string& word) {
            return std::regex_search(
                row, std::regex("(^|\\s)" + std::regex_replace(word, std::regex("[.%]"), "\\$&") +
                                "(\\s|$)"));
        };
        for (const char* prefix :
             {" t value (on", " One-tailed probability", " Two-tailed probability",
              " Case's OBTAINED", " Case's PREDICTED"}) {
            const std::string number = ReportNumber(single.Out, prefix);
            EXPECT_TRUE(hasWord(rows[1], number)) << prefix << " " << number << " in\n" << rows[1];
        }
        const std::string percentage =
            ReportNumber(single.Out, " Estimated percentage of population");
        EXPECT_TRUE(hasWord(rows[2], percentage)) << percentage << " in\n" << rows[2];
        const std::string zop = ReportNumber(single.Out, " Effect size (Z-OP) =");
        const std::string zopValue = zop.substr(0, zop.find(' '));
        EXPECT_TRUE(hasWord(rows[2], zopValue)) << zopValue << " in\n" << rows[2];
    }
}

TEST(CliProfile, BaseRatesComeWithTheMatrixAndReproduce) {
    const std::string matrix = "--test-correlations=" + BatteryFile("test-correlations.txt");
    const ProgramRun first = Cli(ProfileArgs({"--format=json", kImpairment, matrix}));
    const ProgramRun second = Cli(ProfileArgs({"--format=json", kImpairment, matrix}));
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    EXPECT_EQ(first.Out, second.Out);
    const json profile = json::parse(first.Out);
    const json& rates = profile.at("base_rates");
    EXPECT_EQ(rates.at("draws"), 1000000);
    ASSERT_EQ(rates.at("at_least").size(), kBatteryFiles.size());
    double previous = 100;
    for (std::size_t j = 0; j < kBatteryFiles.size(); ++j) {
        const json& entry = rates.at("at_least")[j];
        EXPECT_EQ(entry.at("abnormal"), j + 1);
        const double p = entry.at("percentage").get<double>() / 100;
        EXPECT_LE(p * 100, previous);
        previous = p * 100;
        EXPECT_NEAR(entry.at("monte_carlo_se").get<double>(), 100 * std::sqrt(p * (1 - p) / 1e6),
                    1e-12);
    }
    // At least one abnormal result among five tests is common among
    // healthy people: between 5% (one test) and 1 - 0.95^5 = 22.6%
    // (independent tests).
    const double one = rates.at("at_least")[0].at("percentage").get<double>();
    EXPECT_GT(one, 5);
    EXPECT_LT(one, 22.7);

    const ProgramRun text = Cli(ProfileArgs({kImpairment, matrix}));
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    EXPECT_NE(text.Out.find(" Monte Carlo simulation: 1000000 draws"), std::string::npos);
    EXPECT_NE(text.Out.find("<- the case"), std::string::npos);
    EXPECT_EQ(text.Out.find("needs the tests' correlation matrix"), std::string::npos);
}

TEST(CliProfile, FigureIsWellFormedSvgWithOnePointPerTest) {
    TemporaryFolder folder;
    const std::string svg = folder / "profile.svg";
    const ProgramRun run = Cli(ProfileArgs({"--figure", svg, kImpairment}));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::string content = ReadFile(svg);
    ASSERT_FALSE(content.empty());
    std::size_t circles = 0;
    for (std::size_t pos = 0; (pos = content.find("<circle ", pos)) != std::string::npos; ++pos)
        ++circles;
    EXPECT_EQ(circles, kBatteryFiles.size());
    for (const char* name : {"Story recall", "Naming", "Trails B", "Animal fluency"})
        EXPECT_NE(content.find(name), std::string::npos) << name;
    if (!std::filesystem::exists("/usr/bin/xmllint"))
        GTEST_SKIP() << "xmllint not installed (scripts/deps.sh installs libxml2-utils)";
    const ProgramRun lint = RunProgram("/usr/bin/xmllint", {"--noout", svg});
    EXPECT_EQ(lint.ExitCode, 0) << lint.Err;
    EXPECT_EQ(lint.Err, "");
}

// As --output, --figure writes into a pipe (a named one, or the shell's
// >(...) or /dev/stdout) as it comes, and leaves it a pipe.
TEST(CliProfile, FigureIsWrittenIntoANamedPipe) {
    TemporaryFolder folder;
    const std::string svg = folder / "profile.svg";
    ASSERT_EQ(Cli(ProfileArgs({"--figure", svg, kImpairment})).ExitCode, 0);
    const std::string pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadFile(pipe); });
    const ProgramRun run = Cli(ProfileArgs({"--figure", pipe, kImpairment}));
    if (run.ExitCode != 0)
        ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));  // frees the reader
    reader.join();
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(received, ReadFile(svg));
    struct stat info {};
    ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// With standard output redirected to a file, --figure /dev/stdout names
// that file: the figure goes through the stream, followed by the report.
// (Replacing the file cut the stream off from it, and the report was lost
// with the old file.) The same for the stream named by the file's own name.
TEST(CliProfile, FigureOntoTheFileOfStandardOutputIsFollowedByTheReport) {
    TemporaryFolder folder;
    const std::string svg = folder / "profile.svg";
    const ProgramRun alone = Cli(ProfileArgs({"--figure", svg, kImpairment}));
    ASSERT_EQ(alone.ExitCode, 0) << alone.Err;
    const std::string out = folder / "out.txt";
    for (const std::string& figure : {std::string("/dev/stdout"), out}) {
        SCOPED_TRACE(figure);
        std::string command = CliPath();
        for (const std::string& arg : ProfileArgs({"--figure", figure, kImpairment}))
            command += " '" + arg + "'";
        const ProgramRun run = RunProgram("/bin/sh", {"-c", command + " > '" + out + "'"});
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(ReadFile(out), ReadFile(svg) + alone.Out);
        // Nothing beside the two files: no temporary was made.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                                std::filesystem::directory_iterator()),
                  2);
    }
}

TEST(CliProfile, WrongUsageAndBadFilesEndAsReportDoes) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string errPart;
    };
    TemporaryFolder folder;
    const std::string good = BatteryFile("story-recall.txt");
    const std::string bad = DataFile("bad_number.txt");
    WriteFile(folder / "three.txt", "1\n0.3 1\n0.2 0.1 1\n");
    WriteFile(folder / "singular.txt", "1\n0.9 1\n-0.9 0.9 1\n");
    WriteFile(folder / "beyond.txt", "1\n1.3 1\n");
    // Refused by their size before they are read (sparse: no disk used).
    for (const char* name : {"large.txt", "large matrix.txt"}) {
        WriteFile(folder / name, ReadFile(good));
        std::filesystem::resize_file(folder / name, std::uintmax_t{300} << 20);
    }
    const std::string tooLarge = "it is 300 MiB (314572800 bytes), more than the 1 MiB";
    const Case cases[] = {
        {{"profile"}, 2, "profile takes one or more files (FILE...), but 0 given"},
        {{"profile", good, "--format", "xml"}, 2, "--format must be text, csv or json"},
        {{"profile", good, good, "--impairment", "below,above,below"},
         2,
         "--impairment lists 3 directions for 2 files"},
        {{"profile", good, "--impairment", "low"}, 2, "--impairment must be below or above"},
        {{"profile", good, "--notes", "x"}, 2, "unknown option --notes for profile"},
        {{"profile", good, bad}, 1, bad + ": "},
        {{"profile", good, folder / "missing.txt"}, 1, folder / "missing.txt"},
        {{"profile", good, good, "--test-correlations", folder / "three.txt"},
         1,
         "the tests' correlation matrix cannot be read"},
        {{"profile", good, "--test-correlations", folder / "three.txt"},
         1,
         "--test-correlations needs at least two tests"},
        // A matrix the base rates cannot use is named with its file.
        {{"profile", good, good, good, "--test-correlations", folder / "singular.txt"},
         1,
         folder / "singular.txt" + ": The base rate cannot be estimated as the tests' "
                                   "correlation matrix is not positive definite"},
        {{"profile", good, good, "--test-correlations", folder / "beyond.txt"},
         1,
         folder / "beyond.txt" + ": A correlation between tests must lie between -1 and 1"},
        {{"profile", good, "--figure", good}, 1, "it is the input file"},
        {{"profile", good, folder / "large.txt"}, 1, tooLarge},
        {{"profile", good, good, "--test-correlations", folder / "large matrix.txt"}, 1, tooLarge},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Cli(c.args);
        EXPECT_EQ(run.ExitCode, c.exitCode) << c.args.back() << "\n" << run.Err;
        EXPECT_NE(run.Err.find(c.errPart), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "") << c.errPart;
        if (c.exitCode == 2) {
            EXPECT_NE(run.Err.find("Usage:"), std::string::npos);
        }
    }
    // The figure path that is an input was not touched.
    EXPECT_FALSE(ReadFile(good).empty());
}

TEST(CliProfile, HelpDescribesTheCommand) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"profile", "--help"}}) {
        const ProgramRun run = Cli(args);
        ASSERT_EQ(run.ExitCode, 0);
        for (const char* part :
             {"vornex-cli profile FILE...", "--test-correlations MATRIX", "--figure PATH",
              "--impairment D", "profile   the profile of one case across a battery"})
            EXPECT_NE(run.Out.find(part), std::string::npos) << part;
    }
}

}  // namespace
