// End-to-end tests of vornex-cli: the real program is run as a child
// process and its standard output, standard error and exit code checked.
// Reference results come from the analysis called in-process on a record
// built by hand (cli_test_support.h), so the program's path from a file or
// the built-in entries through the checks to the record is tested too.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "cli_options.h"
#include "cli_test_support.h"
#include "csv_table.h"
#include "program_texts.h"
#include "recording_messages.h"
#include "report.h"
#include "run_analysis.h"
#include "version.h"

namespace {

using nlohmann::json;

// Builds the text the program should print for stats by calling RunAnalysis and AppendReport in
// this process and ending every line with a newline. Tests compare it whole with standard output,
// so a single changed blank fails them. Equality shows that both ways reach the same text, not
// that the numbers in it are right.
std::string ReferenceReport(const SummaryStatistics& stats) {
    RecordingMessages messages;
    const AnalysisOutcome outcome = RunAnalysis(stats, messages);
    std::vector<std::string> lines;
    AppendReport(lines, kProgramTitle, kNotesCaption, stats, outcome.Regression, outcome.Case,
                 outcome.PredictedScore, outcome.StandardErrorForCase);
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// Gathers the member names of a JSON object in a set, so a comparison does not depend on their
// order and fails on a missing name as well as on an extra one. Pass an object: for an array,
// items() would give the indexes as keys.
std::set<std::string> Keys(const json& object) {
    std::set<std::string> keys;
    for (const auto& item : object.items()) keys.insert(item.key());
    return keys;
}

// The JSON number was written with 17 significant digits of a long double;
// read back as a double it lies within a few units in the last place of
// the value converted directly (two roundings instead of one).
void ExpectJsonNumber(const json& value, Extended expected, const std::string& what) {
    // The assertion leaves only this function, so the caller goes on to its next value. It has to
    // come first, because get<double>() throws when the value is null or a string.
    ASSERT_TRUE(value.is_number()) << what;
    // The allowance is relative: for 120 it is 4.8e-14, about three steps between neighbouring
    // doubles of that size. The added 1e-300 keeps it above zero when the reference is 0, where
    // the relative part vanishes.
    const double reference = static_cast<double>(expected);
    EXPECT_NEAR(value.get<double>(), reference, 4e-16 * std::fabs(reference) + 1e-300) << what;
}

// The names in the report's "case" object; with "id" added they are also those of each object in
// the JSON array of cases. A set is sorted by name, so this says nothing of the column order in
// the CSV output, which has a test of its own.
const std::set<std::string> kCaseKeys = {"obtained",
                                         "predicted",
                                         "discrepancy",
                                         "se_additional_case",
                                         "t",
                                         "df",
                                         "p_one_tailed",
                                         "p_two_tailed",
                                         "percentage",
                                         "percentage_lower",
                                         "percentage_upper",
                                         "zop",
                                         "zop_lower",
                                         "zop_upper"};

// The limit that a one-sided interval does not define is null.
void ExpectLimit(const json& value, Extended reference, bool defined, const char* what) {
    // When the limit is not defined the reference is not looked at, and the value must be an
    // explicit null rather than a number such as 0.
    if (defined) {
        ExpectJsonNumber(value, reference, what);
    } else {
        EXPECT_TRUE(value.is_null()) << what;
    }
}

// Checks the fourteen values of one case against an analysis made in this process. It serves the
// JSON report directly and the CSV rows after their fields are put in a JSON object. The object
// must hold every name in kCaseKeys, because operator[] on a const json cannot add a missing one
// and its behaviour is then undefined.
void ExpectCaseValues(const json& c, Extended obtained, const AnalysisOutcome& o,
                      IntervalKind interval = IntervalKind::TwoSided) {
    // A two-sided interval has both limits, a one-sided one has the limit it is named after. With
    // OneSidedLower, lower is true and upper false, so percentage_upper and zop_upper must be
    // null.
    const bool lower = interval != IntervalKind::OneSidedUpper;
    const bool upper = interval != IntervalKind::OneSidedLower;
    ExpectJsonNumber(c["obtained"], obtained, "obtained");
    ExpectJsonNumber(c["predicted"], o.PredictedScore, "predicted");
    // The subtraction is done in Extended and rounded to double afterwards. Two values already
    // rounded to double could differ by more than the narrow allowance when the score lies close
    // to its prediction.
    ExpectJsonNumber(c["discrepancy"], obtained - o.PredictedScore, "discrepancy");
    ExpectJsonNumber(c["se_additional_case"], o.StandardErrorForCase, "se_additional_case");
    ExpectJsonNumber(c["t"], o.Case.TValue, "t");
    ExpectJsonNumber(c["df"], o.Case.DF, "df");
    ExpectJsonNumber(c["p_one_tailed"], o.Case.OneTailedP, "p_one_tailed");
    ExpectJsonNumber(c["p_two_tailed"], o.Case.TwoTailedP, "p_two_tailed");
    ExpectJsonNumber(c["percentage"], o.Case.Percentage, "percentage");
    ExpectLimit(c["percentage_lower"], o.Case.PercentageLower, lower, "percentage_lower");
    ExpectLimit(c["percentage_upper"], o.Case.PercentageUpper, upper, "percentage_upper");
    ExpectJsonNumber(c["zop"], o.Case.ZOP, "zop");
    ExpectLimit(c["zop_lower"], o.Case.ZOPLower, lower, "zop_lower");
    ExpectLimit(c["zop_upper"], o.Case.ZOPUpper, upper, "zop_upper");
}

// Shared by the text and JSON suites and by the comparison of the saved example with the built-in
// one. An interval kind left out of this list is tested in none of them.
const IntervalKind kIntervals[] = {IntervalKind::TwoSided, IntervalKind::OneSidedLower,
                                   IntervalKind::OneSidedUpper};

// ---------------------------------------------------------------- basics

TEST(CliBasics, VersionAndHelpGoToStandardOutput) {
    const ProgramRun version = Cli({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out, std::string("vornex-cli ") + kVornexVersion + "\n");
    EXPECT_EQ(version.Err, "");

    // Help is asked for alone, after a command and after an incomplete command. The last list
    // gives cases one file where it takes two, so the request for help has to win over the check
    // on the number of files.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"report", "--help"}, {"cases", "x", "--help"}}) {
        const ProgramRun help = Cli(args);
        EXPECT_EQ(help.ExitCode, 0) << args[0];
        EXPECT_EQ(help.Out, UsageText());
        EXPECT_EQ(help.Err, "");
    }
}

struct UsageCase {
    std::vector<std::string> Args;
    const char* Reason;  // expected in the message before the usage text
};

class CliUsageError : public testing::TestWithParam<UsageCase> {};

// Exit code 2 marks a mistake in the command line, while faults in the input files and failed
// writes give 1. Standard error is compared whole: the reason, an empty line, then the usage text.
// Standard output stays empty, so a program reading it does not take the usage text for results.
TEST_P(CliUsageError, PrintsReasonAndUsageAndExitsWithTwo) {
    const ProgramRun run = Cli(GetParam().Args);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, std::string("vornex-cli: ") + GetParam().Reason + "\n\n" + UsageText());
}

// The test creates none of the files named here. The expected complaint is about the arguments, so
// these have to be judged before a file is read. "2x" shows that a number must be read to its end,
// since its first character alone would pass as 2, and "0" lies just below the allowed range.
// Option values are given both as the next argument and after an equals sign.
INSTANTIATE_TEST_SUITE_P(
    Table, CliUsageError,
    testing::Values(
        UsageCase{{}, "no command given"}, UsageCase{{"analyse"}, "unknown command \"analyse\""},
        UsageCase{{"report"}, "report takes one file (FILE), but 0 given"},
        UsageCase{{"report", "a.txt", "b.txt"}, "report takes one file (FILE), but 2 given"},
        UsageCase{{"cases", "a.txt"}, "cases takes two files (FILE CASES.csv), but 1 given"},
        UsageCase{{"example", "a.txt"}, "example takes no file, but 1 given"},
        UsageCase{{"example", "--interval", "both"},
                  "--interval must be two-sided, one-sided-lower or one-sided-upper, not \"both\""},
        UsageCase{{"example", "--interval"}, "--interval needs a value"},
        UsageCase{{"report", "a.txt", "--format", "csv"},
                  "--format must be text or json for report, not \"csv\""},
        UsageCase{{"cases", "a", "b", "--format=text"},
                  "--format must be csv or json for cases, not \"text\""},
        UsageCase{{"cases", "a", "b", "--threads", "0"},
                  "--threads needs a whole number from 1 to 1024, not \"0\""},
        UsageCase{{"cases", "a", "b", "--threads", "two"},
                  "--threads needs a whole number from 1 to 1024, not \"two\""},
        UsageCase{{"cases", "a", "b", "--threads", "2x"},
                  "--threads needs a whole number from 1 to 1024, not \"2x\""},
        UsageCase{{"report", "a.txt", "--threads", "2"}, "unknown option --threads for report"},
        UsageCase{{"cases", "a", "b", "--notes", "x"}, "unknown option --notes for cases"},
        UsageCase{{"example", "--quiet"}, "unknown option --quiet for example"},
        UsageCase{{"--version", "extra"}, "--version takes no arguments"}));

// ------------------------------------------------------- report, example

class CliExampleText : public testing::TestWithParam<IntervalKind> {};

// The option's spelling and the reference record both come from the same enum value, so the run
// and the reference cannot drift apart in the interval they use.
TEST_P(CliExampleText, PrintsTheReportOfTheBuiltInExample) {
    const ProgramRun run = Cli({"example", "--interval", IntervalName(GetParam())});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, ReferenceReport(ExampleStatistics(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(AllIntervals, CliExampleText, testing::ValuesIn(kIntervals));

TEST(CliReport, DefaultIntervalIsTwoSidedAndNotesAreRepeatable) {
    // Run without --interval; equality with the two-sided reference is what fixes the default.
    const ProgramRun plain = Cli({"example"});
    EXPECT_EQ(plain.Out, ReferenceReport(ExampleStatistics(IntervalKind::TwoSided)));

    // Three options give four note lines: they are gathered in the order given, in either
    // spelling, and the line break inside the last one splits it into "two" and "lines".
    const ProgramRun notes =
        Cli({"example", "--notes", "Seen on 3 May", "--notes=Retest due", "--notes", "two\nlines"});
    EXPECT_EQ(notes.ExitCode, 0);
    EXPECT_EQ(notes.Out,
              ReferenceReport(ExampleStatistics(IntervalKind::TwoSided,
                                                {"Seen on 3 May", "Retest due", "two", "lines"})));
    // Looks for the note itself, because the comparison above would also hold if the program and
    // the reference both dropped the notes.
    EXPECT_NE(notes.Out.find(" User's Notes: Seen on 3 May\n"), std::string::npos);
}

TEST(CliReport, SavedExampleFileGivesTheSameOutputAsTheBuiltInExample) {
    // Two formats and three intervals make six pairs of runs. Within a pair the arguments differ
    // only in where the data comes from, so a difference in the output points to the reading of
    // the file or to the built-in entries.
    for (const char* format : {"text", "json"})
        for (IntervalKind interval : kIntervals) {
            const ProgramRun fromFile = Cli({"report", ExampleFile("memory.txt"), "--format",
                                             format, "--interval", IntervalName(interval)});
            const ProgramRun builtIn =
                Cli({"example", "--format", format, "--interval", IntervalName(interval)});
            EXPECT_EQ(fromFile.ExitCode, 0);
            EXPECT_EQ(fromFile.Err, "");
            // Two empty outputs would be equal too, so the comparison below means something only
            // when there is text.
            EXPECT_FALSE(fromFile.Out.empty());
            EXPECT_EQ(fromFile.Out, builtIn.Out) << format << " " << IntervalName(interval);
        }
}

class CliJsonReport : public testing::TestWithParam<IntervalKind> {};

TEST_P(CliJsonReport, ParsesAndHoldsTheAnalysisResults) {
    const IntervalKind interval = GetParam();
    // Notes are accepted together with JSON but must not reach it. The exact sets of names checked
    // below would fail if a member for them appeared.
    const ProgramRun run =
        Cli({"report", ExampleFile("memory.txt"), "--format", "json", "--interval",
             IntervalName(interval), "--notes", "not part of the JSON"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const json doc = json::parse(run.Out);  // throws (fails the test) when malformed

    // The program reads memory.txt while the reference comes from the record built by hand, so a
    // change to the numbers in either one has to be made in both.
    const SummaryStatistics stats = ExampleStatistics(interval);
    RecordingMessages messages;
    const AnalysisOutcome o = RunAnalysis(stats, messages);

    EXPECT_EQ(Keys(doc), (std::set<std::string>{"inputs", "regression", "case"}));
    const json& in = doc["inputs"];
    EXPECT_EQ(Keys(in), (std::set<std::string>{"k", "n", "interval", "variables", "correlations"}));
    EXPECT_EQ(in["k"], 3);
    EXPECT_EQ(in["n"], 120);
    EXPECT_EQ(in["interval"], IntervalName(interval));
    const char* names[] = {"Memory", "Age", "Education", "Vocabulary"};
    // The sizes are asserted before the loop because indexing a const JSON array past its end is
    // undefined. Four entries are the predicted variable and the three predictors.
    ASSERT_EQ(in["variables"].size(), 4u);
    ASSERT_EQ(in["correlations"].size(), 4u);
    // The record counts variables from 1 and JSON arrays from 0, hence i - 1 on the JSON side. For
    // i = 4 the record's Means(4) is compared with variables[3], Vocabulary.
    for (int i = 1; i <= 4; ++i) {
        const json& v = in["variables"][i - 1];
        EXPECT_EQ(Keys(v), (std::set<std::string>{"name", "mean", "sd", "case_score"}));
        EXPECT_EQ(v["name"], names[i - 1]);  // as typed, without the report's padding
        ExpectJsonNumber(v["mean"], stats.Means(i), "mean");
        ExpectJsonNumber(v["sd"], stats.SDs(i), "sd");
        ExpectJsonNumber(v["case_score"], stats.CaseScores(i), "case_score");
        ASSERT_EQ(in["correlations"][i - 1].size(), 4u);
        // Goes through the full square of 16 values, so the diagonal and both mirrored halves have
        // to be written out.
        for (int j = 1; j <= 4; ++j)
            ExpectJsonNumber(in["correlations"][i - 1][j - 1], stats.Correlations(i, j),
                             "correlation");
    }

    const json& r = doc["regression"];
    EXPECT_EQ(Keys(r),
              (std::set<std::string>{"intercept", "coefficients", "standardized_coefficients",
                                     "squared_semipartial", "multiple_r", "r_squared",
                                     "adjusted_r_squared", "f_value", "df1", "df2", "f_probability",
                                     "standard_error_of_estimate", "residual_sd"}));
    ExpectJsonNumber(r["intercept"], o.Regression.Intercept, "intercept");
    // One entry for each of the three predictors; the intercept has a member of its own and is not
    // the first coefficient.
    ASSERT_EQ(r["coefficients"].size(), 3u);
    ASSERT_EQ(r["standardized_coefficients"].size(), 3u);
    ASSERT_EQ(r["squared_semipartial"].size(), 3u);
    for (int i = 1; i <= 3; ++i) {
        ExpectJsonNumber(r["coefficients"][i - 1], o.Regression.Coefficients(i), "b");
        ExpectJsonNumber(r["standardized_coefficients"][i - 1],
                         o.Regression.StandardizedCoefficients(i), "b*");
        ExpectJsonNumber(r["squared_semipartial"][i - 1], o.Regression.SquaredSemipartial(i),
                         "sr2");
    }
    ExpectJsonNumber(r["multiple_r"], o.Regression.MultipleR, "multiple_r");
    ExpectJsonNumber(r["r_squared"], o.Regression.RSquared, "r_squared");
    ExpectJsonNumber(r["adjusted_r_squared"], o.Regression.AdjustedRSquared, "adjusted");
    ExpectJsonNumber(r["f_value"], o.Regression.FValue, "f_value");
    ExpectJsonNumber(r["df1"], o.Regression.DF1, "df1");
    ExpectJsonNumber(r["df2"], o.Regression.DF2, "df2");
    ExpectJsonNumber(r["f_probability"], o.Regression.FProbability, "f_probability");
    ExpectJsonNumber(r["standard_error_of_estimate"], o.Regression.StandardErrorOfEstimate, "see");
    ExpectJsonNumber(r["residual_sd"], o.Regression.ResidualSD, "residual_sd");

    EXPECT_EQ(Keys(doc["case"]), kCaseKeys);
    // 31 is the example case's own score on Memory, given as a literal so that the obtained score
    // is checked against a known number too.
    ExpectCaseValues(doc["case"], 31, o, interval);
    // The limits the interval defines lie on their side of the point
    // estimate; the other one is null.
    if (interval != IntervalKind::OneSidedUpper) {
        // The condition around this is needed because the undefined limit is null and
        // get<double>() would throw on it. A two-sided interval runs both this comparison and the
        // one below.
        EXPECT_LT(doc["case"]["zop_lower"].get<double>(), doc["case"]["zop"].get<double>());
    }
    if (interval != IntervalKind::OneSidedLower) {
        EXPECT_GT(doc["case"]["zop_upper"].get<double>(), doc["case"]["zop"].get<double>());
    }
}

INSTANTIATE_TEST_SUITE_P(AllIntervals, CliJsonReport, testing::ValuesIn(kIntervals));

TEST(CliReport, JsonKeepsAnyNameIntact) {
    // Names with a quote, a backslash, a tab, UTF-8 letters and more than
    // 13 characters.
    const ProgramRun run = Cli({"report", DataFile("special_names.txt"), "--format", "json"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const json doc = json::parse(run.Out);
    const json& v = doc["inputs"]["variables"];
    EXPECT_EQ(v[0]["name"], "Say \"hi\" \\ back");
    EXPECT_EQ(v[1]["name"], "Tab\there");
    // The literal is split because a hex escape in C++ takes in all the hex digits that follow it:
    // written in one piece, the c of "chtnis" would become part of \xA4.
    EXPECT_EQ(v[2]["name"],
              "Ged\xC3\xA4"
              "chtnis");
    EXPECT_EQ(v[3]["name"], "A name longer than thirteen");
    // The text report prints the long name whole.
    const ProgramRun text = Cli({"report", DataFile("special_names.txt")});
    // The line break and blank in front and the colon behind tie the match to the start of a line
    // and to the full name of 27 characters. A name cut at 13 would not be found.
    EXPECT_NE(text.Out.find("\n A name longer than thirteen:"), std::string::npos);
}

// ------------------------------------------------------------ error paths

struct ErrorCase {
    const char* File;      // in tests/data/cli, or "-" for a missing file
    bool ExactMessage;     // the message is fixed text; otherwise fragments
    std::string Expected;  // with @ standing for the file's path
};

class CliFileError : public testing::TestWithParam<ErrorCase> {};

// Puts the path in place of each @ and returns the changed copy; the text in the table stays as it
// was. The search starts again from the front after each replacement, so the path must not contain
// an @ itself.
std::string WithPath(std::string text, const std::string& path) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, path);
    return text;
}

// Runs report and cases on the same faulty file. JSON is asked for in both, and still the fault is
// told as plain text on standard error and standard output stays empty, with no half-begun
// document.
TEST_P(CliFileError, ReportAndCasesStopWithTheMessageAndExitOne) {
    const ErrorCase& c = GetParam();
    const std::string path =
        std::string(c.File) == "-" ? DataFile("no_such_file.txt") : DataFile(c.File);
    const std::string expected = WithPath(c.Expected, path);
    // The table given to cases is the good example table, so the fault can only come from the
    // summary file.
    for (const bool cases : {false, true}) {
        const ProgramRun run =
            cases ? Cli({"cases", path, ExampleFile("memory-cases.csv"), "--format", "json"})
                  : Cli({"report", path, "--format", "json"});
        EXPECT_EQ(run.ExitCode, 1) << c.File << (cases ? " cases" : " report");
        EXPECT_EQ(run.Out, "");
        if (c.ExactMessage) {
            EXPECT_EQ(run.Err, expected);
        } else {
            EXPECT_NE(run.Err.find(expected), std::string::npos) << run.Err;
            EXPECT_EQ(run.Err.back(), '\n');
        }
    }
}

// Exact entries are compared to the last character, doubled blanks and line breaks included, so
// rewording a message in the program means changing it here as well. In the sample size entry the
// limit is N - 2: a sample of 4 allows 2 predictors.
INSTANTIATE_TEST_SUITE_P(
    Table, CliFileError,
    testing::Values(
        // The reader names the line and the text it could not read.
        ErrorCase{"bad_number.txt", false, "line 20 holds \"abc\""},
        ErrorCase{"matrix_1_2.txt", true,
                  "Valid matrix values are BETWEEN -1 and +1. Please re-enter matrix values\n"
                  "(@, line 25 holds \"1.200\")\n"},
        ErrorCase{"k_equals_n_minus_1.txt", true,
                  " With a control sample size of  4, the maximum number of predictor vriables "
                  "is  2 \n(@, line 1)\n"},
        ErrorCase{"sd_zero.txt", true,
                  "INPUT ERROR\n(  SD  0.000  )\nStandard deviations must have a positive "
                  "value.\n(@, line 13)\n"},
        ErrorCase{"not_positive_definite.txt", true,
                  std::string(kNotPositiveDefiniteMessage) + "\n"},
        ErrorCase{"-", true, "Cannot read @: No such file or directory\n"}));

// report analyses the case stored in the file and so needs its scores, while cases takes its
// scores from the table. The same file is therefore refused by one and accepted by the other.
// Apart from that score it has to agree with memory.txt, because the two outputs are compared
// whole.
TEST(CliReport, ChecksTheCaseScoresButCasesIgnoresThem) {
    const ProgramRun report = Cli({"report", DataFile("junk_case_score.txt")});
    EXPECT_EQ(report.ExitCode, 1);
    EXPECT_EQ(report.Out, "");
    EXPECT_EQ(report.Err, "INPUT ERROR\n(  Var No.2  abc  )\n\nEnter numeric data only.\n(" +
                              DataFile("junk_case_score.txt") + ", line 10)\n");

    const ProgramRun junk =
        Cli({"cases", DataFile("junk_case_score.txt"), ExampleFile("memory-cases.csv")});
    const ProgramRun clean =
        Cli({"cases", ExampleFile("memory.txt"), ExampleFile("memory-cases.csv")});
    EXPECT_EQ(junk.ExitCode, 0) << junk.Err;
    EXPECT_EQ(junk.Err, "");
    EXPECT_EQ(junk.Out, clean.Out);
}

TEST(CliReport, EmptyLinesBeforeTheNumbersAreAFaultAtTheFirstOfThem) {
    // The desktop program passes over empty lines before a number; taken
    // straight to an analysis, a file must hold its lines where the layout
    // puts them, and the line named is the first one out of place.
    TemporaryFolder folder;
    const std::string path = folder / "gaps.txt";
    const std::string original = ReadFile(DataFile("sd_zero.txt"));
    WriteFile(path, "\r\n\r\n" + original);
    const ProgramRun run = Cli({"report", path});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "The file \"" + path +
                           "\" could not be read: line 1 is empty, but it should hold the number "
                           "of predictor variables.\n");

    // Empty lines after the last line change nothing: the check's fault
    // is named where it stands.
    WriteFile(path, original + "\r\n\r\n");
    const ProgramRun after = Cli({"report", path});
    EXPECT_EQ(after.ExitCode, 1);
    EXPECT_EQ(after.Err,
              "INPUT ERROR\n(  SD  0.000  )\nStandard deviations must have a positive value.\n(" +
                  path + ", line 13)\n");
}

TEST(CliReport, TheSampleSizeIsTakenAsReadFromTheFile) {
    // A million does not fit the desktop's six-character N box, whose text
    // would read "1e+06"; the command line uses the number in the file.
    TemporaryFolder folder;
    const std::string path = folder / "million.txt";
    std::string text = ReadFile(ExampleFile("memory.txt"));
    ASSERT_EQ(text.compare(0, 8, "3\r\n120\r\n"), 0);
    WriteFile(path, "3\r\n1000000\r\n" + text.substr(8));
    const ProgramRun run = Cli({"report", path, "--format", "json"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(json::parse(run.Out)["inputs"]["n"], 1000000);

    // Beyond what the analysis can hold, it is refused at its line.
    WriteFile(path, "3\r\n1e10\r\n" + text.substr(8));
    const ProgramRun huge = Cli({"report", path});
    EXPECT_EQ(huge.ExitCode, 1);
    EXPECT_EQ(huge.Err,
              "INPUT ERROR\n(  Sample size (N) of sample providing the summary data:  "
              "10000000000.000  )\nThe value for sample size is too large.\n(" +
                  path + ", line 2)\n");
}

TEST(CliReport, AFailedWriteToStandardOutputIsAnError) {
    // /dev/full refuses every write with "No space left on device".
    for (const char* command : {" example", " --version"}) {
        // A shell is started because the redirection needs one, and its exit code is that of the
        // command it ran. The single line of --version is short enough to wait in an output
        // buffer, so the failure may not show until the buffer is flushed, and it has to be
        // noticed even then.
        const ProgramRun run = RunProgram("/bin/sh", {"-c", CliPath() + command + " > /dev/full"});
        EXPECT_EQ(run.ExitCode, 1) << command;
        EXPECT_EQ(run.Err,
                  "Cannot write the results to standard output: No space left on device\n");
    }
}

// ------------------------------------------------------------------ cases

TEST(CliCases, BadRowsAreReportedAndSkippedWhileGoodRowsAreAnalysed) {
    TemporaryFolder folder;
    const std::string table = folder / "cases.csv";
    // Each bad row has one fault of its own and stands among good ones, so a row that is skipped
    // must not disturb the next. Nine rows are given, five of them bad.
    WriteFile(table,
              "id,Memory,Age,Education,Vocabulary\r\n"  // line 1
              "good,31,62,16,55\r\n"                    // 2
              "bad number,40,4O,12,50\r\n"              // 3: letter O
              "\"quoted, id\",45.5,50,14,47\r\n"        // 4
              "short,40,50\r\n"                         // 5
              "\"two\r\nlines\",41,51,13,49\r\n"        // 6-7
              "after,42,51,13,1,5\r\n"                  // 8: one field too many
              "\r\n"                                    // 9: empty, no row
              "empty,,51,13,49\r\n"                     // 10
              "comma,41,51,\"13,5\",49\r\n"             // 11
              "last,-3e1,70, 12 ,60");                  // 12, no line end
    const ProgramRun run = Cli({"cases", ExampleFile("memory.txt"), table});
    // The exit code is 1 because some rows were refused, although the results of the good rows are
    // still written.
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err,
              "line 3, column 3 (score on Age): \"4O\" is not a number\n"
              "line 5, column 4: missing field: expected 5 fields (an id and 4 scores), found 3\n"
              "line 8, column 6: unexpected field \"5\": expected 5 fields (an id and 4 scores), "
              "found 6\n"
              "line 10, column 2 (score on Memory): empty field, expected a number\n"
              "line 11, column 4 (score on Education): \"13,5\" is not a number\n");

    // The same notes and rows in the same order on any number of threads,
    // which take rows a few at a time.
    for (const char* threads : {"1", "2", "7"}) {
        // The run above left the number of threads to the program; here it is set, and both the
        // notes and the rows must come out identical.
        const ProgramRun other =
            Cli({"cases", ExampleFile("memory.txt"), table, "--threads", threads});
        EXPECT_EQ(other.ExitCode, 1) << threads;
        EXPECT_EQ(other.Err, run.Err) << threads;
        EXPECT_EQ(other.Out, run.Out) << threads;
    }

    // The good rows, in input order, each with the analysis's results for
    // its scores.
    const std::vector<CsvRecord> out = ParseCsv(run.Out);
    // The header and the four good rows.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].Fields[0].Text, "id");
    struct Expected {
        const char* Id;
        double Scores[4];
    } const expected[] = {{"good", {31, 62, 16, 55}},
                          {"quoted, id", {45.5, 50, 14, 47}},
                          {"two\r\nlines", {41, 51, 13, 49}},
                          {"last", {-30, 70, 12, 60}}};
    // Row i + 1 skips the header. The last expected row also shows how scores are read: "-3e1" is
    // -30, and the blanks around 12 are ignored.
    for (std::size_t i = 0; i < 4; ++i) {
        const CsvRecord& row = out[i + 1];
        ASSERT_EQ(row.Fields.size(), 15u);
        EXPECT_EQ(row.Fields[0].Text, expected[i].Id);
        // A fresh record for each row, in which only the case's scores are replaced; means,
        // deviations and correlations stay those of the example, as in memory.txt.
        SummaryStatistics stats = ExampleStatistics();
        for (int v = 1; v <= 4; ++v) stats.CaseScores(v) = expected[i].Scores[v - 1];
        RecordingMessages messages;
        const AnalysisOutcome o = RunAnalysis(stats, messages);
        // Starts as null and becomes an object at the first key. The keys are listed in the order
        // of the CSV columns and f starts at 1 to pass over the id, so a change of column order
        // has to be made here too. Parsing an empty field would throw, which is right here because
        // a two-sided run defines all the limits.
        json values;
        std::size_t f = 1;
        for (const char* key :
             {"obtained", "predicted", "discrepancy", "se_additional_case", "t", "df",
              "p_one_tailed", "p_two_tailed", "percentage", "percentage_lower", "percentage_upper",
              "zop", "zop_lower", "zop_upper"})
            values[key] = json::parse(row.Fields[f++].Text);
        ExpectCaseValues(values, stats.CaseScores(1), o);
    }
}

TEST(CliCases, LimitsBeyondTheRangeAreLeftEmptyWithANoteAndTheRunSucceeds) {
    // 10,000 and 100,000 standard errors below the example's prediction: the
    // first row has one Z-OP and one percentage limit beyond the range of the
    // non-central t, the second all four. Those fields are empty, stderr
    // says why, every other number is the analysis's, and the run succeeds.
    TemporaryFolder folder;
    const std::string table = folder / "cases.csv";
    WriteFile(table,
              "id,Memory,Age,Education,Vocabulary\n"
              "far,-75770,62,16,55\n"
              "farther,-1000000,62,16,55\n"
              "near,31,62,16,55\n");
    const ProgramRun run = Cli({"cases", ExampleFile("memory.txt"), table});
    // A limit out of range is not a fault in the row, so unlike a bad score it leaves the exit
    // code at 0.
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    const std::vector<CsvRecord> out = ParseCsv(run.Out);
    ASSERT_EQ(out.size(), 4u);
    // Positions in a parsed row, where the id is 0 and obtained is 1; zop itself, at 12, lies
    // between the two pairs.
    const std::size_t percentageLower = 10, percentageUpper = 11, zopLower = 13, zopUpper = 14;
    EXPECT_EQ(out[1].Fields[percentageLower].Text, "");
    EXPECT_NE(out[1].Fields[percentageUpper].Text, "");
    EXPECT_EQ(out[1].Fields[zopLower].Text, "");
    EXPECT_NE(out[1].Fields[zopUpper].Text, "");
    // The third row is an ordinary case in the same table. Its filled fields show that the empty
    // ones belong to the extreme rows and not to the whole run.
    for (const std::size_t f : {percentageLower, percentageUpper, zopLower, zopUpper}) {
        EXPECT_EQ(out[2].Fields[f].Text, "") << f;
        EXPECT_NE(out[3].Fields[f].Text, "") << f;
    }
    EXPECT_NE(run.Err.find("line 2: zop_lower lies below -10877.73"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("line 3: zop_upper lies below -10877.73"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find("line 4:"), std::string::npos) << run.Err;
    SummaryStatistics stats = ExampleStatistics();
    // The other three scores in the row, 62, 16 and 55, are the example's own, so replacing the
    // Memory score is enough to rebuild the case.
    stats.CaseScores(1) = -75770;
    RecordingMessages messages;
    const AnalysisOutcome o = RunAnalysis(stats, messages);
    // Confirms that the analysis itself places this limit below the range, so the empty field
    // comes from there and not from the writing of the CSV. The upper limit compared next is then
    // an ordinary number.
    ASSERT_EQ(o.Case.ZOPLowerPlace, LimitPlace::Below);
    ExpectJsonNumber(json::parse(out[1].Fields[zopUpper].Text), o.Case.ZOPUpper, "zop_upper");
}

TEST(CliCases, CsvHeaderNamesTheIdAndTheCaseKeysInOrder) {
    const ProgramRun run =
        Cli({"cases", ExampleFile("memory.txt"), ExampleFile("memory-cases.csv")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // Cut at the first line feed, so a carriage return before it would remain in the text and fail
    // the comparison.
    EXPECT_EQ(run.Out.substr(0, run.Out.find('\n')),
              "id,obtained,predicted,discrepancy,se_additional_case,t,df,p_one_tailed,"
              "p_two_tailed,percentage,percentage_lower,percentage_upper,zop,zop_lower,zop_upper");
    // 300 cases and the header.
    EXPECT_EQ(ParseCsv(run.Out).size(), 301u);
}

TEST(CliCases, JsonArrayHoldsOneObjectPerCaseAndTheExampleCaseMatchesTheReport) {
    const ProgramRun run = Cli(
        {"cases", ExampleFile("memory.txt"), ExampleFile("memory-cases.csv"), "--format", "json"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const json doc = json::parse(run.Out);
    ASSERT_TRUE(doc.is_array());
    ASSERT_EQ(doc.size(), 300u);
    // A copy of the shared names with "id" added; the report's case has no id.
    std::set<std::string> keys = kCaseKeys;
    keys.insert("id");
    for (const json& object : doc) EXPECT_EQ(Keys(object), keys);
    // The size was asserted above, so both indexes exist. The first and last ids show that the
    // array keeps the order of the table at both ends.
    EXPECT_EQ(doc[0]["id"], "EX001");
    EXPECT_EQ(doc[299]["id"], "C300");

    // EX001 is the example's own case: the same numbers as the report's,
    // to the last digit.
    const json report =
        json::parse(Cli({"report", ExampleFile("memory.txt"), "--format", "json"}).Out);
    // With the id removed, the two objects are compared exactly, without the allowance of
    // ExpectJsonNumber. That is possible because both sides are numbers printed by the program.
    json fromCases = doc[0];
    fromCases.erase("id");
    EXPECT_EQ(fromCases, report["case"]);
}

TEST(CliCases, ResultsDoNotDependOnTheNumberOfThreads) {
    for (const char* format : {"csv", "json"}) {
        // The one-sided interval brings undefined limits into the output, so these too are
        // compared across 1, 2 and 7 threads.
        const ProgramRun one =
            Cli({"cases", ExampleFile("memory.txt"), ExampleFile("memory-cases.csv"), "--threads",
                 "1", "--format", format, "--interval", "one-sided-lower"});
        const ProgramRun two =
            Cli({"cases", ExampleFile("memory.txt"), ExampleFile("memory-cases.csv"), "--threads=2",
                 "--format", format, "--interval", "one-sided-lower"});
        const ProgramRun many =
            Cli({"cases", ExampleFile("memory.txt"), ExampleFile("memory-cases.csv"), "--threads",
                 "7", "--format", format, "--interval", "one-sided-lower"});
        EXPECT_EQ(one.ExitCode, 0);
        // At least 100 bytes for each of the 300 cases, so that the comparisons below cannot pass
        // on empty or cut outputs.
        EXPECT_GT(one.Out.size(), 300u * 100u);
        EXPECT_EQ(one.Out, two.Out) << format;
        EXPECT_EQ(one.Out, many.Out) << format;
    }
}

TEST(CliCases, OutputFileIsWrittenWholeOrNotAtAll) {
    TemporaryFolder folder;
    const std::string output = folder / "results.csv";
    const ProgramRun toStdout =
        Cli({"cases", ExampleFile("memory.txt"), ExampleFile("memory-cases.csv")});

    const ProgramRun toFile = Cli(
        {"cases", ExampleFile("memory.txt"), ExampleFile("memory-cases.csv"), "--output", output});
    EXPECT_EQ(toFile.ExitCode, 0);
    EXPECT_EQ(toFile.Out, "");
    // The file must hold the same bytes that go to standard output when no file is named, and with
    // --output nothing is printed there.
    EXPECT_EQ(ReadFile(output), toStdout.Out);
    // Nothing else is left in the folder (no temporary file).
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);

    // A run that fails its checks leaves an existing output untouched.
    WriteFile(output, "previous results\n");
    // The summary file is refused for a correlation of 1.200. The earlier contents must survive,
    // so the output may not be emptied before the checks have passed.
    const ProgramRun failed = Cli(
        {"cases", DataFile("matrix_1_2.txt"), ExampleFile("memory-cases.csv"), "--output", output});
    EXPECT_EQ(failed.ExitCode, 1);
    EXPECT_EQ(ReadFile(output), "previous results\n");

    // A folder that does not exist: the error names the path, nothing is made.
    const std::string nowhere = folder / "missing/results.csv";
    const ProgramRun unwritable = Cli(
        {"cases", ExampleFile("memory.txt"), ExampleFile("memory-cases.csv"), "--output", nowhere});
    EXPECT_EQ(unwritable.ExitCode, 1);
    EXPECT_EQ(unwritable.Err, "Cannot write " + nowhere + ": No such file or directory\n");
}

TEST(CliCases, UnreadableTableAndEmptyTable) {
    const std::string missing = DataFile("no_such_table.csv");
    const ProgramRun run = Cli({"cases", ExampleFile("memory.txt"), missing});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "Cannot read " + missing + ": No such file or directory\n");

    TemporaryFolder folder;
    // A table without cases is not an error: CSV gives the header and JSON an empty array, both
    // with exit code 0, so a reader still gets a well-formed result.
    WriteFile(folder / "header-only.csv", "id,Memory,Age,Education,Vocabulary\n");
    const ProgramRun csv = Cli({"cases", ExampleFile("memory.txt"), folder / "header-only.csv"});
    EXPECT_EQ(csv.ExitCode, 0);
    EXPECT_EQ(ParseCsv(csv.Out).size(), 1u);  // the header alone
    const ProgramRun array =
        Cli({"cases", ExampleFile("memory.txt"), folder / "header-only.csv", "--format", "json"});
    EXPECT_EQ(array.ExitCode, 0);
    EXPECT_EQ(array.Out, "[]\n");
}

TEST(CliCases, AFirstLineThatLooksLikeACaseIsSkippedWithAWarning) {
    TemporaryFolder folder;
    // A1 has numbers where a header has names. The first line is still not analysed, so the output
    // holds the header and A2 alone, and the exit code stays 0 because this is a warning.
    WriteFile(folder / "no-header.csv", "A1,31,62,16,55\nA2,50,45,13,48\n");
    const ProgramRun run = Cli({"cases", ExampleFile("memory.txt"), folder / "no-header.csv"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err,
              "line 1 is taken as the header and not analysed, but it looks like a case\n");
    const std::vector<CsvRecord> out = ParseCsv(run.Out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].Fields[0].Text, "A2");
}

TEST(CliCases, ProgressBarOnlyOnATerminalAndNotWhenQuiet) {
    const std::vector<std::string> args = {"cases", ExampleFile("memory.txt"),
                                           ExampleFile("memory-cases.csv")};
    // The second argument asks for standard error to be a terminal. The carriage return looked for
    // below is what lets the bar be redrawn on its own line, and 300/300 shows that it reaches the
    // end.
    const ProgramRun terminal = Cli(args, true);
    EXPECT_EQ(terminal.ExitCode, 0);
    EXPECT_NE(terminal.Err.find("cases/s"), std::string::npos) << terminal.Err;
    EXPECT_NE(terminal.Err.find(" 300/300 "), std::string::npos) << terminal.Err;
    EXPECT_NE(terminal.Err.find('\r'), std::string::npos);

    std::vector<std::string> quiet = args;
    quiet.push_back("--quiet");
    // Still on a terminal, so the silence is due to --quiet; the next check leaves the option out
    // and changes the terminal instead.
    EXPECT_EQ(Cli(quiet, true).Err, "");
    EXPECT_EQ(Cli(args, false).Err, "");  // not a terminal: no bar
}

}  // namespace
