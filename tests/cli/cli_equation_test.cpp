// End-to-end tests of vornex-cli with equation files: the real program is
// run as a child process and its standard output, standard error and exit
// code checked. Reference results come from the analysis called
// in-process on an equation record built by hand, so the program's path
// from the file through the checks to the record is tested too; and the
// same equation given as summary statistics and as an equation file must
// give the same case results.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "cli_options.h"
#include "cli_test_support.h"
#include "csv_table.h"
#include "decimal_text.h"
#include "equation_file.h"
#include "equation_report.h"
#include "program_texts.h"
#include "recording_messages.h"
#include "result_output.h"
#include "run_analysis.h"

namespace {

using nlohmann::json;

const IntervalKind kIntervals[] = {IntervalKind::TwoSided, IntervalKind::OneSidedLower,
                                   IntervalKind::OneSidedUpper};

const char* const kCaseKeys[] = {"obtained",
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

// examples/fluency-equation.txt built by hand: Fluency from Age and
// Education, N = 212, s_e = 10.2; the case scores 24, 71 and 16.
PublishedEquation FluencyEquation(IntervalKind interval = IntervalKind::TwoSided,
                                  std::vector<std::string> notes = {}) {
    PublishedEquation e;
    e.PredictorCount = 2;
    e.SampleSize = 212;
    e.Interval = interval;
    e.VariableNames = {"Fluency      ", "Age          ", "Education    "};
    e.Intercept = 28.4;
    e.Coefficients(1) = -0.21;
    e.Coefficients(2) = 1.65;
    e.StandardErrorOfEstimate = 10.2;
    e.PredictorMeans(1) = 58.3;
    e.PredictorMeans(2) = 12.6;
    e.PredictorSDs(1) = 14.9;
    e.PredictorSDs(2) = 3.1;
    e.PredictorCorrelations(1, 1) = e.PredictorCorrelations(2, 2) = 1;
    e.PredictorCorrelations(1, 2) = e.PredictorCorrelations(2, 1) = -0.24;
    e.CaseScores(1) = 24;
    e.CaseScores(2) = 71;
    e.CaseScores(3) = 16;
    e.Notes = std::move(notes);
    return e;
}

std::string ReferenceReport(const PublishedEquation& e) {
    RecordingMessages messages;
    const EquationOutcome outcome = RunEquationAnalysis(e, messages);
    std::vector<std::string> lines;
    AppendEquationReport(lines, kProgramTitle, kNotesCaption, e, outcome);
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

std::set<std::string> Keys(const json& object) {
    std::set<std::string> keys;
    for (const auto& item : object.items()) keys.insert(item.key());
    return keys;
}

// The JSON number was written with 17 significant digits of a long double;
// read back as a double it lies within a few units in the last place.
void ExpectJsonNumber(const json& value, Extended expected, const std::string& what) {
    ASSERT_TRUE(value.is_number()) << what;
    const double reference = static_cast<double>(expected);
    EXPECT_NEAR(value.get<double>(), reference, 4e-16 * std::fabs(reference) + 1e-300) << what;
}

void ExpectCaseValues(const json& c, Extended obtained, const EquationOutcome& o,
                      IntervalKind interval) {
    const Extended expected[] = {obtained,
                                 o.PredictedScore,
                                 obtained - o.PredictedScore,
                                 o.StandardErrorForCase,
                                 o.Case.TValue,
                                 o.Case.DF,
                                 o.Case.OneTailedP,
                                 o.Case.TwoTailedP,
                                 o.Case.Percentage,
                                 o.Case.PercentageLower,
                                 o.Case.PercentageUpper,
                                 o.Case.ZOP,
                                 o.Case.ZOPLower,
                                 o.Case.ZOPUpper};
    // The probabilities are the t distribution's tail at t, which magnifies
    // a relative difference of t by f(t) |t| / p (about 3 here): the file's
    // equation and the one built by hand give t values that differ in their
    // last bits, so these three are held to 1e-14 relative.
    for (std::size_t i = 0; i < std::size(kCaseKeys); ++i) {
        const std::string key = kCaseKeys[i];
        // The limit that a one-sided interval does not define is null.
        if ((interval == IntervalKind::OneSidedLower &&
             (key == "percentage_upper" || key == "zop_upper")) ||
            (interval == IntervalKind::OneSidedUpper &&
             (key == "percentage_lower" || key == "zop_lower"))) {
            EXPECT_TRUE(c[key].is_null()) << key;
            continue;
        }
        if (key == "p_one_tailed" || key == "p_two_tailed" || key == "percentage") {
            ASSERT_TRUE(c[key].is_number()) << key;
            const double reference = static_cast<double>(expected[i]);
            EXPECT_NEAR(c[key].get<double>(), reference, 1e-14 * std::fabs(reference)) << key;
        } else {
            ExpectJsonNumber(c[key], expected[i], key);
        }
    }
}

// Two results of the same case whose inputs differ at most in their last
// bits (the equation file holds 17-digit decimals of the summary route's
// 80-bit coefficients, read digit by digit in double precision): the same
// to 1e-12 relative. The probabilities are 1 - F with F in double
// precision, so they keep an absolute error of about 1e-16 however small
// they are; 1e-15 absolute is allowed on them (1e-13 on the percentage).
void ExpectSameCase(const json& a, const json& b, const std::string& where) {
    for (const char* key : kCaseKeys) {
        const std::string name = key;
        const double floor = name == "p_one_tailed" || name == "p_two_tailed" ? 1e-15
                             : name == "percentage"                           ? 1e-13
                                                                              : 0.0;
        // A limit that a one-sided interval does not define is null in both.
        if (a[key].is_null() || b[key].is_null()) {
            EXPECT_EQ(a[key].is_null(), b[key].is_null()) << where << " " << key;
            continue;
        }
        const double x = a[key].get<double>();
        const double y = b[key].get<double>();
        EXPECT_LE(std::fabs(x - y), 1e-12 * std::max(std::fabs(x), std::fabs(y)) + floor)
            << where << " " << key << ": " << x << " against " << y;
    }
}

// ---------------------------------------------------------------- report

class CliEquationText : public testing::TestWithParam<IntervalKind> {};

TEST_P(CliEquationText, PrintsTheReportOfTheEquationFile) {
    const ProgramRun run = Cli({"report", ExampleFile("fluency-equation.txt"), "--interval",
                                IntervalName(GetParam()), "--notes", "Seen on 3 May"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, ReferenceReport(FluencyEquation(GetParam(), {"Seen on 3 May"})));
    EXPECT_NE(run.Out.find("\n INPUTS: Published regression equation (alpha & betas):\n"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(AllIntervals, CliEquationText, testing::ValuesIn(kIntervals));

TEST(CliEquationReport, JsonHoldsTheInputsTheEquationAndTheCase) {
    const ProgramRun run = Cli({"report", ExampleFile("fluency-equation.txt"), "--format", "json",
                                "--interval", "one-sided-lower"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const json doc = json::parse(run.Out);  // throws (fails the test) when malformed
    const PublishedEquation e = FluencyEquation(IntervalKind::OneSidedLower);
    RecordingMessages messages;
    const EquationOutcome o = RunEquationAnalysis(e, messages);

    EXPECT_EQ(Keys(doc), (std::set<std::string>{"inputs", "equation", "case"}));
    const json& in = doc["inputs"];
    EXPECT_EQ(Keys(in),
              (std::set<std::string>{"k", "n", "interval", "variables", "predictor_correlations"}));
    EXPECT_EQ(in["k"], 2);
    EXPECT_EQ(in["n"], 212);
    EXPECT_EQ(in["interval"], "one-sided-lower");
    ASSERT_EQ(in["variables"].size(), 3u);
    const json& criterion = in["variables"][0];
    EXPECT_EQ(Keys(criterion), (std::set<std::string>{"name", "mean", "sd", "case_score"}));
    EXPECT_EQ(criterion["name"], "Fluency");
    EXPECT_TRUE(criterion["mean"].is_null());
    EXPECT_TRUE(criterion["sd"].is_null());  // not given with s_e
    ExpectJsonNumber(criterion["case_score"], 24, "criterion score");
    const char* names[] = {"Age", "Education"};
    for (int i = 1; i <= 2; ++i) {
        const json& v = in["variables"][static_cast<std::size_t>(i)];
        EXPECT_EQ(v["name"], names[i - 1]);
        ExpectJsonNumber(v["mean"], e.PredictorMeans(i), "mean");
        ExpectJsonNumber(v["sd"], e.PredictorSDs(i), "sd");
        ExpectJsonNumber(v["case_score"], e.CaseScores(i + 1), "case_score");
        for (int j = 1; j <= 2; ++j)
            ExpectJsonNumber(in["predictor_correlations"][static_cast<std::size_t>(i - 1)]
                               [static_cast<std::size_t>(j - 1)],
                             e.PredictorCorrelations(i, j), "correlation");
    }

    const json& eq = doc["equation"];
    EXPECT_EQ(Keys(eq), (std::set<std::string>{"intercept", "coefficients", "r_squared",
                                               "standard_error_of_estimate", "residual_sd"}));
    ExpectJsonNumber(eq["intercept"], 28.4, "intercept");
    ASSERT_EQ(eq["coefficients"].size(), 2u);
    ExpectJsonNumber(eq["coefficients"][0], -0.21, "b1");
    ExpectJsonNumber(eq["coefficients"][1], 1.65, "b2");
    EXPECT_TRUE(eq["r_squared"].is_null());
    ExpectJsonNumber(eq["standard_error_of_estimate"], 10.2, "s_e");
    // s_e sqrt((N - k - 1) / (N - 1)) = 10.2 sqrt(209 / 211).
    ExpectJsonNumber(eq["residual_sd"], 10.2L * std::sqrt(209.0L / 211.0L), "residual SD");

    EXPECT_EQ(Keys(doc["case"]), std::set<std::string>(std::begin(kCaseKeys), std::end(kCaseKeys)));
    ExpectCaseValues(doc["case"], 24, o, IntervalKind::OneSidedLower);
}

TEST(CliEquationReport, RSquaredWithTheCriterionsSDGivesTheStandardErrorOfEstimate) {
    const ProgramRun run = Cli({"report", DataFile("equation_r_squared.txt"), "--format", "json"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const json doc = json::parse(run.Out);
    ExpectJsonNumber(doc["equation"]["r_squared"], 0.31, "R^2");
    ExpectJsonNumber(doc["inputs"]["variables"][0]["sd"], 11.4, "criterion SD");
    // s_y sqrt((1 - R^2)(N - 1)/(N - k - 1)) and, for Z-OP, s_y sqrt(1 - R^2).
    ExpectJsonNumber(doc["equation"]["standard_error_of_estimate"],
                     11.4L * std::sqrt(0.69L * 211 / 209), "s_e");
    ExpectJsonNumber(doc["equation"]["residual_sd"], 11.4L * std::sqrt(0.69L), "residual SD");

    const ProgramRun text = Cli({"report", DataFile("equation_r_squared.txt")});
    EXPECT_NE(text.Out.find("\n R Squared for regression equation  =                           "
                            "0.310\n Standard error of estimate for regression equation =     "
                            "      9.515\n (the standard error of estimate follows from R "
                            "Squared, the criterion's SD and n)\n"),
              std::string::npos)
        << text.Out;
    EXPECT_NE(text.Out.find("\n Fluency      :                          -            11.400"),
              std::string::npos);
}

// ------------------------------------------------------------------ cases

TEST(CliEquationCases, EveryRowIsItsOwnAnalysisAgainstTheEquation) {
    const ProgramRun run = Cli({"cases", ExampleFile("fluency-equation.txt"),
                                ExampleFile("fluency-cases.csv"), "--format", "json"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const json doc = json::parse(run.Out);
    ASSERT_EQ(doc.size(), 60u);
    const std::vector<CsvRecord> table = ParseCsv(ReadFile(ExampleFile("fluency-cases.csv")));
    ASSERT_EQ(table.size(), 61u);
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const CsvRecord& row = table[i + 1];
        EXPECT_EQ(doc[i]["id"], row.Fields[0].Text);
        PublishedEquation e = FluencyEquation();
        for (int v = 1; v <= 3; ++v)
            e.CaseScores(v) = std::stod(row.Fields[static_cast<std::size_t>(v)].Text);
        RecordingMessages messages;
        const EquationOutcome o = RunEquationAnalysis(e, messages);
        // The file's decimals are read digit by digit, the record's from
        // literals: an input may differ in its last bit, which a case close
        // to its prediction magnifies in the discrepancy.
        json expected;
        for (const NamedValue& value : CaseValues(e.CaseScores(1), o, IntervalKind::TwoSided))
            expected[value.Key] = static_cast<double>(value.Value);
        ExpectSameCase(doc[i], expected, row.Fields[0].Text);
    }

    // EQ001 is the file's own case: the same numbers as the report's.
    const json report =
        json::parse(Cli({"report", ExampleFile("fluency-equation.txt"), "--format", "json"}).Out);
    json first = doc[0];
    first.erase("id");
    EXPECT_EQ(first, report["case"]);

    // The file's own case score is not used by cases: CSV output as well.
    const ProgramRun csv =
        Cli({"cases", ExampleFile("fluency-equation.txt"), ExampleFile("fluency-cases.csv")});
    EXPECT_EQ(csv.ExitCode, 0);
    EXPECT_EQ(ParseCsv(csv.Out).size(), 61u);
}

TEST(CliEquationCases, ResultsDoNotDependOnTheNumberOfThreads) {
    const auto run = [](const char* threads) {
        return Cli({"cases", ExampleFile("fluency-equation.txt"), ExampleFile("fluency-cases.csv"),
                    "--threads", threads});
    };
    const ProgramRun one = run("1");
    EXPECT_EQ(one.ExitCode, 0);
    EXPECT_EQ(one.Out, run("3").Out);
}

// ------------------------------------------- the same equation both ways

// The equation that the regression gives for the built-in example,
// written as an equation file with 17 decimals per number.
std::string WriteMemoryEquation(const TemporaryFolder& folder) {
    const SummaryStatistics s = ExampleStatistics();
    RecordingMessages messages;
    const AnalysisOutcome o = RunAnalysis(s, messages);
    const auto text = [](Extended v) { return FormatFixed(static_cast<double>(v), 17); };
    EquationEntries e;
    e.PredictorCountText = "3";
    e.SampleSizeText = "120";
    e.InterceptText = text(o.Regression.Intercept);
    e.StandardErrorText = text(o.Regression.StandardErrorOfEstimate);
    const char* names[] = {"Memory", "Age", "Education", "Vocabulary"};
    e.Grid.resize(4);
    e.Grid[0].Name = names[0];
    e.Grid[0].CaseScore = text(s.CaseScores(1));
    for (int i = 1; i <= 3; ++i) {
        EquationRow& row = e.Grid[static_cast<std::size_t>(i)];
        row.Name = names[i];
        row.Coefficient = text(o.Regression.Coefficients(i));
        row.Mean = text(s.Means(i + 1));
        row.SD = text(s.SDs(i + 1));
        row.CaseScore = text(s.CaseScores(i + 1));
        for (int j = 1; j <= 3; ++j)
            e.Matrix(i, j) = static_cast<double>(s.Correlations(i + 1, j + 1));
    }
    const std::string path = folder / "memory-equation.txt";
    EXPECT_TRUE(SaveEquationFile(path, e, 3, messages));
    return path;
}

TEST(CliBothKinds, TheSameEquationGivesTheSameCaseFromEitherKindOfFile) {
    TemporaryFolder folder;
    const std::string equationFile = WriteMemoryEquation(folder);
    for (IntervalKind interval : kIntervals) {
        const ProgramRun summary = Cli({"report", ExampleFile("memory.txt"), "--format", "json",
                                        "--interval", IntervalName(interval)});
        const ProgramRun equation =
            Cli({"report", equationFile, "--format", "json", "--interval", IntervalName(interval)});
        ASSERT_EQ(summary.ExitCode, 0) << summary.Err;
        ASSERT_EQ(equation.ExitCode, 0) << equation.Err;
        const json a = json::parse(summary.Out);
        const json b = json::parse(equation.Out);
        EXPECT_TRUE(a.contains("regression"));
        EXPECT_FALSE(a.contains("equation"));
        EXPECT_TRUE(b.contains("equation"));
        EXPECT_FALSE(b.contains("regression"));
        ExpectSameCase(a["case"], b["case"], IntervalName(interval));
    }

    const ProgramRun summaryCases = Cli(
        {"cases", ExampleFile("memory.txt"), ExampleFile("memory-cases.csv"), "--format", "json"});
    const ProgramRun equationCases =
        Cli({"cases", equationFile, ExampleFile("memory-cases.csv"), "--format", "json"});
    ASSERT_EQ(summaryCases.ExitCode, 0) << summaryCases.Err;
    ASSERT_EQ(equationCases.ExitCode, 0) << equationCases.Err;
    const json a = json::parse(summaryCases.Out);
    const json b = json::parse(equationCases.Out);
    ASSERT_EQ(a.size(), 300u);
    ASSERT_EQ(b.size(), 300u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]["id"], b[i]["id"]);
        ExpectSameCase(a[i], b[i], a[i]["id"].get<std::string>());
    }
}

// ------------------------------------------------------------ error paths

struct ErrorCase {
    const char* File;      // in tests/data/cli
    std::string Expected;  // the whole of standard error, with @ for the file's path
};

class CliEquationFileError : public testing::TestWithParam<ErrorCase> {};

std::string WithPath(std::string text, const std::string& path) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, path);
    return text;
}

TEST_P(CliEquationFileError, ReportAndCasesStopWithTheMessageAndExitOne) {
    const std::string path = DataFile(GetParam().File);
    for (const bool cases : {false, true}) {
        const ProgramRun run =
            cases ? Cli({"cases", path, ExampleFile("fluency-cases.csv"), "--format", "json"})
                  : Cli({"report", path, "--format", "json"});
        EXPECT_EQ(run.ExitCode, 1) << GetParam().File << (cases ? " cases" : " report");
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, WithPath(GetParam().Expected, path));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliEquationFileError,
    testing::Values(
        ErrorCase{"equation_bad_number.txt",
                  "The equation file \"@\" could not be read: line 21 holds \"abc\", which is "
                  "not a number.\n"},
        ErrorCase{"equation_se_zero.txt",
                  "INPUT ERROR\n(  Standard error of estimate:  0.000  )\nThe standard error of "
                  "estimate must have a positive value.\n(@, line 5)\n"},
        ErrorCase{"equation_both.txt",
                  "INPUT ERROR\n(  R Squared:  0.31  )\n\nEnter either the standard error of "
                  "estimate or R Squared, not both.\n(@, line 6)\n"},
        ErrorCase{"equation_k_equals_n_minus_1.txt",
                  " With a control sample size of  3, the maximum number of predictor vriables "
                  "is  1 \n(@, line 2)\n"},
        ErrorCase{"equation_matrix_1_2.txt",
                  "Valid matrix values are BETWEEN -1 and +1. Please re-enter matrix values\n"
                  "(@, line 21 holds \"1.2\")\n"},
        ErrorCase{"equation_not_positive_definite.txt",
                  std::string(kNotPositiveDefiniteMessage) + "\n"}));

TEST(CliEquationReport, ChecksTheCaseScoresButCasesIgnoresThem) {
    TemporaryFolder folder;
    std::string bytes = ReadFile(ExampleFile("fluency-equation.txt"));
    bytes.replace(bytes.find("\r\n71\r\n"), 6, "\r\n7l\r\n");  // a letter l for a one
    WriteFile(folder / "junk.txt", bytes);
    const ProgramRun report = Cli({"report", folder / "junk.txt"});
    EXPECT_EQ(report.ExitCode, 1);
    EXPECT_EQ(report.Out, "");
    EXPECT_EQ(report.Err, "INPUT ERROR\n(  Var No.2  7l  )\n\nEnter numeric data only.\n(" +
                              (folder / "junk.txt") + ", line 14)\n");

    const ProgramRun cases = Cli({"cases", folder / "junk.txt", ExampleFile("fluency-cases.csv")});
    EXPECT_EQ(cases.ExitCode, 0) << cases.Err;
    EXPECT_EQ(
        cases.Out,
        Cli({"cases", ExampleFile("fluency-equation.txt"), ExampleFile("fluency-cases.csv")}).Out);
}

}  // namespace
