// Tests of the command-line parser's accepted forms (the refused forms
// are tested end to end, with their messages and exit code).

#include "cli_options.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseCommandLine, ReportWithEveryOption) {
    // Options may take their value as the next word or after an equals sign, and the test mixes
    // both forms. A repeated --notes adds to the list, and a line break inside a value starts a
    // new note: "second\r\nthird" must give two entries, with no carriage return left on "second".
    const CliOptions o =
        ParseCommandLine({"report", "data.txt", "--interval", "one-sided-lower", "--notes", "first",
                          "--notes=second\r\nthird", "--format=json"});
    EXPECT_EQ(o.Command, CliCommand::Report);
    EXPECT_EQ(o.SummaryFile, "data.txt");
    EXPECT_EQ(o.Interval, IntervalKind::OneSidedLower);
    EXPECT_EQ(o.Notes, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(o.Format, OutputFormat::Json);
}

TEST(ParseCommandLine, Defaults) {
    const CliOptions report = ParseCommandLine({"report", "f"});
    EXPECT_EQ(report.Interval, IntervalKind::TwoSided);
    EXPECT_EQ(report.Format, OutputFormat::Text);
    EXPECT_TRUE(report.Notes.empty());

    // The default format depends on the command: text for report, CSV for cases.
    const CliOptions cases = ParseCommandLine({"cases", "f", "c.csv"});
    EXPECT_EQ(cases.Format, OutputFormat::Csv);
    EXPECT_EQ(cases.Threads, 0u);  // one per processor
    EXPECT_FALSE(cases.Quiet);
    EXPECT_EQ(cases.OutputPath, "");

    EXPECT_EQ(ParseCommandLine({"example"}).Command, CliCommand::Example);
}

TEST(ParseCommandLine, CasesWithEveryOptionInAnyOrder) {
    // Files are told apart by their order alone, with option values not counted: "3" belongs to
    // --threads, so f.txt is the first file and c.csv the second.
    const CliOptions o =
        ParseCommandLine({"cases", "--threads", "3", "f.txt", "--quiet", "--output", "r.json",
                          "c.csv", "--format", "json", "--interval=one-sided-upper"});
    EXPECT_EQ(o.Command, CliCommand::Cases);
    EXPECT_EQ(o.SummaryFile, "f.txt");
    EXPECT_EQ(o.CasesFile, "c.csv");
    EXPECT_EQ(o.Threads, 3u);
    EXPECT_TRUE(o.Quiet);
    EXPECT_EQ(o.OutputPath, "r.json");
    EXPECT_EQ(o.Format, OutputFormat::Json);
    EXPECT_EQ(o.Interval, IntervalKind::OneSidedUpper);
}

TEST(ParseCommandLine, DoubleDashEndsOptionsAndLoneDashIsAFile) {
    const CliOptions o = ParseCommandLine({"cases", "--", "--odd.txt", "-"});
    EXPECT_EQ(o.SummaryFile, "--odd.txt");
    EXPECT_EQ(o.CasesFile, "-");
}

TEST(ParseCommandLine, NotesMayLookLikeOptions) {
    // The word after --notes is taken as it stands, so --help here asks for no help, and an empty
    // note stays as an entry.
    const CliOptions o = ParseCommandLine({"example", "--notes", "--help", "--notes", ""});
    EXPECT_EQ(o.Command, CliCommand::Example);
    EXPECT_EQ(o.Notes, (std::vector<std::string>{"--help", ""}));
}

TEST(ParseCommandLine, ThreadLimits) {
    // Both ends of the range, 1 and 1024, are accepted.
    EXPECT_EQ(ParseCommandLine({"cases", "a", "b", "--threads", "1"}).Threads, 1u);
    EXPECT_EQ(ParseCommandLine({"cases", "a", "b", "--threads", "1024"}).Threads, 1024u);
    // A typed 0 is refused although 0 is the default when the option is absent. The last value
    // exceeds 64 bits (about 1.8e19), so it must be refused rather than wrapped into range.
    for (const char* bad : {"0", "1025", "-1", "+2", " 2", "2.0", "", "99999999999999999999"})
        EXPECT_THROW(ParseCommandLine({"cases", "a", "b", "--threads", bad}), EUsageError) << bad;
}

}  // namespace
