// The profile of a case across tests: its rows are the analyses' own
// numbers in the order given, whichever route each analysis took, and the
// abnormality criterion flags a result exactly when its one-tailed p lies
// below alpha on the side of impairment. The report's tables are checked
// for their sections, their alignment and what one-sided limits show.

#include "case_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis_error.h"
#include "analysis_fixtures.h"
#include "profile_report.h"
#include "recording_messages.h"
#include "report_golden.h"
#include "run_analysis.h"

namespace {

using fixtures::MakeStats;

// The worked one-predictor example (b = 0.4, a = 10, Y-hat = 62 for a
// predictor score of 130) with the case's criterion score given.
SummaryStatistics Worked(long double criterion, IntervalKind kind = IntervalKind::TwoSided,
                         const std::string& name = "Criterion") {
    SummaryStatistics s =
        MakeStats(1, 6, {50, 100}, {10, 15}, {criterion, 130}, {{1, 0.6L}, {0.6L, 1}}, kind);
    s.VariableNames[0] = name;
    return s;
}

AnalysisOutcome Run(const SummaryStatistics& s) {
    RecordingMessages messages;
    return RunAnalysis(s, messages);
}

// Three analyses: two from summary statistics, one against the equation
// that a third set of statistics gives.
struct Battery {
    std::vector<SummaryStatistics> Stats;
    std::vector<AnalysisOutcome> Outcomes;
    PublishedEquation Equation;
    EquationOutcome EquationResult;
    std::vector<ProfileAnalysis> Analyses;
};

Battery MakeBattery() {
    Battery b;
    b.Stats = {Worked(40, IntervalKind::TwoSided, "Memory"),
               Worked(75, IntervalKind::OneSidedLower, "Fluency")};
    for (const auto& s : b.Stats) b.Outcomes.push_back(Run(s));
    const SummaryStatistics third = MakeStats(2, 40, {20, 50, 12}, {4, 10, 3}, {11, 55, 13},
                                              {{1, 0.5L, 0.3L}, {0.5L, 1, 0.2L}, {0.3L, 0.2L, 1}});
    b.Equation = fixtures::EquationFromSummary(third, Run(third).Regression,
                                               EquationAccuracy::RSquaredAndCriterionSD);
    b.Equation.VariableNames[0] = "Naming       ";
    RecordingMessages messages;
    b.EquationResult = RunEquationAnalysis(b.Equation, messages);
    b.Analyses = {MakeProfileAnalysis(b.Stats[0], b.Outcomes[0], "memory.txt"),
                  MakeProfileAnalysis(b.Equation, b.EquationResult, "naming.txt"),
                  MakeProfileAnalysis(b.Stats[1], b.Outcomes[1])};
    return b;
}

TEST(CaseProfile, RowsHoldEachAnalysisOwnNumbersInTheOrderGiven) {
    const Battery b = MakeBattery();
    const CaseProfile profile = MakeCaseProfile(b.Analyses);
    ASSERT_EQ(profile.Rows.size(), 3u);

    const ProfileRow& memory = profile.Rows[0];
    EXPECT_EQ(memory.Name, "Memory");
    EXPECT_EQ(memory.FileName, "memory.txt");
    EXPECT_EQ(memory.Obtained, 40);
    EXPECT_EQ(memory.Predicted, b.Outcomes[0].PredictedScore);
    EXPECT_EQ(memory.StandardErrorForCase, b.Outcomes[0].StandardErrorForCase);
    EXPECT_EQ(memory.Discrepancy, 40 - b.Outcomes[0].PredictedScore);
    EXPECT_EQ(memory.Case, b.Outcomes[0].Case);
    EXPECT_EQ(memory.ResidualSD, b.Outcomes[0].Regression.ResidualSD);

    const ProfileRow& naming = profile.Rows[1];
    EXPECT_EQ(naming.Name, "Naming");  // the report's padding removed
    EXPECT_EQ(naming.Obtained, b.Equation.CaseScores(1));
    EXPECT_EQ(naming.Predicted, b.EquationResult.PredictedScore);
    EXPECT_EQ(naming.Case, b.EquationResult.Case);
    EXPECT_EQ(naming.ResidualSD, b.EquationResult.ResidualSD);

    const ProfileRow& fluency = profile.Rows[2];
    EXPECT_EQ(fluency.Name, "Fluency");
    EXPECT_EQ(fluency.FileName, "");
    EXPECT_EQ(fluency.Interval, IntervalKind::OneSidedLower);
    EXPECT_EQ(fluency.Case, b.Outcomes[1].Case);
}

TEST(CaseProfile, AbnormalIsOneTailedPBelowAlphaOnTheSideOfImpairment) {
    struct Case {
        long double t, p;
        ImpairmentDirection direction;
        long double alpha;
        bool abnormal;
    };
    const auto below = ImpairmentDirection::BelowPrediction;
    const auto above = ImpairmentDirection::AbovePrediction;
    const Case cases[] = {
        {-2.5L, 0.02L, below, 0.05L, true},
        {-2.5L, 0.02L, above, 0.05L, false},  // low score on a test where high is poor
        {2.5L, 0.02L, above, 0.05L, true},
        {2.5L, 0.02L, below, 0.05L, false},
        {-1.9L, 0.05L, below, 0.05L, false},  // p equal to alpha: not below it
        {-1.9L, 0.0499L, below, 0.05L, true},
        {-2.5L, 0.02L, below, 0.01L, false},  // a stricter criterion
        {0, 0.5L, below, 0.05L, false},
        {0, 0.5L, above, 0.05L, false},
    };
    for (const Case& c : cases) {
        CaseResults r;
        r.TValue = c.t;
        r.OneTailedP = c.p;
        EXPECT_EQ(IsAbnormalResult(r, c.direction, c.alpha), c.abnormal)
            << "t " << static_cast<double>(c.t) << ", p " << static_cast<double>(c.p) << ", "
            << ImpairmentDirectionWord(c.direction) << ", alpha " << static_cast<double>(c.alpha);
    }
}

TEST(CaseProfile, CountsAbnormalResultsFromTheAnalysesAndRefusesABadAlpha) {
    // Memory 40 against 62: SE = sqrt(80 (1 + 1/6 + 4/5)) = 12.5433, t =
    // -1.7539 on 4 df, one-tailed p 0.0772 (the worked example of the
    // figure tests): not abnormal at 0.05, abnormal at 0.45. Fluency 75 lies
    // above its prediction.
    Battery b = MakeBattery();
    const CaseProfile at05 = MakeCaseProfile(b.Analyses);
    ASSERT_LT(at05.Rows[0].Case.TValue, 0);
    EXPECT_NEAR(static_cast<double>(at05.Rows[0].Case.TValue), -22 / std::sqrt(80.0 * 59 / 30),
                1e-12);
    EXPECT_NEAR(static_cast<double>(at05.Rows[0].Case.OneTailedP), 0.07715317, 5e-9);
    EXPECT_FALSE(at05.Rows[0].Abnormal);
    int count = 0;
    for (const ProfileRow& row : at05.Rows) {
        EXPECT_EQ(row.Abnormal, IsAbnormalResult(row.Case, row.Direction, 0.05L));
        count += row.Abnormal;
    }
    EXPECT_EQ(at05.AbnormalCount, count);

    // Fluency counts as impaired only when high scores are poor.
    ASSERT_GT(b.Analyses[2].Case.TValue, 0);
    b.Analyses[2].Direction = ImpairmentDirection::AbovePrediction;
    const CaseProfile mixed = MakeCaseProfile(b.Analyses, 0.45L);
    EXPECT_EQ(mixed.Rows[2].Abnormal, b.Analyses[2].Case.OneTailedP < 0.45);
    EXPECT_TRUE(mixed.Rows[0].Abnormal);

    for (long double alpha : {0.0L, -0.1L, 0.5L, 0.7L})
        EXPECT_THROW(MakeCaseProfile(b.Analyses, alpha), EAnalysisError);
}

// The lines between a table's second rule and its third.
std::vector<std::string> TableRows(const std::vector<std::string>& lines,
                                   const std::string& title) {
    std::vector<std::string> rows;
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != title) ++i;
    int rules = 0;
    for (++i; i < lines.size() && rules < 3; ++i) {
        if (lines[i].rfind(" ___", 0) == 0) {
            ++rules;
            continue;
        }
        if (rules == 2) rows.push_back(lines[i]);
    }
    return rows;
}

TEST(ProfileReport, HasItsSectionsAndAlignedRowsAndShowsOnlyTheLimitsAskedFor) {
    const Battery b = MakeBattery();
    const CaseProfile profile = MakeCaseProfile(b.Analyses);
    std::vector<std::string> lines;
    AppendProfileReport(lines, "Title", profile, std::nullopt);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "");  // the first report in an empty list
    EXPECT_EQ(lines[1], "Title");

    const auto tTable =
        TableRows(lines,
                  " OUTPUTS: Obtained and predicted scores, and significance test (t) on their "
                  "discrepancy:");
    const auto effects = TableRows(lines,
                                   " OUTPUTS: Percentage of population more extreme than the "
                                   "case, and effect size (Z-OP), with 95% limits:");
    ASSERT_EQ(tTable.size(), 3u);
    ASSERT_EQ(effects.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(tTable[i].size(), tTable[0].size()) << tTable[i];
        EXPECT_EQ(effects[i].size(), effects[0].size()) << effects[i];
        EXPECT_NE(tTable[i].find(profile.Rows[i].Name), std::string::npos);
    }
    // Memory's row: the numbers with the single report's decimals.
    EXPECT_NE(tTable[0].find(" 40.0000 "), std::string::npos) << tTable[0];
    EXPECT_NE(tTable[0].find(" 62.0000 "), std::string::npos) << tTable[0];
    EXPECT_NE(tTable[0].find("-22.0000 "), std::string::npos) << tTable[0];
    // Fluency asked for a one-sided lower limit: its upper limits are "-".
    EXPECT_EQ(effects[2].substr(effects[2].size() - 1), "-") << effects[2];
    EXPECT_EQ(effects[0].find(" - "), std::string::npos) << effects[0];

    const auto needs = std::find(lines.begin(), lines.end(), std::string(kBaseRateNeedsMatrix));
    EXPECT_NE(needs, lines.end());
    EXPECT_EQ(std::find_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("Monte Carlo") != std::string::npos; }),
              lines.end());

    // A second report follows the separator rule.
    const std::size_t first = lines.size();
    AppendProfileReport(lines, "Title", profile, std::nullopt);
    EXPECT_EQ(lines[first], std::string(102, '_'));
}

TEST(ProfileReport, BaseRateTableMarksTheCaseCount) {
    Battery b = MakeBattery();
    b.Analyses.resize(2);
    CaseProfile profile = MakeCaseProfile(b.Analyses, 0.45L);
    ASSERT_GE(profile.AbnormalCount, 1);
    BaseRates rates;
    rates.Draws = 1000;
    rates.Seed = 7;
    rates.Alpha = 0.45;
    rates.NormalThreshold = -0.1257;
    rates.AtLeastPercent = {70.5, 20.25};
    rates.StandardErrorPercent = {1.44, 1.27};
    std::vector<std::string> lines;
    AppendProfileReport(lines, "Title", profile, rates);
    std::string marked;
    for (const std::string& line : lines)
        if (line.find("<- the case") != std::string::npos) marked = line;
    const std::string expected = profile.AbnormalCount == 1 ? "70.5000%" : "20.2500%";
    EXPECT_NE(marked.find(expected), std::string::npos) << marked;
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        " Criterion for an abnormal result: one-tailed p < 0.45 below the "
                        "predicted score"),
              lines.end());
}

// The whole report, byte for byte: the three analyses of the battery,
// Fluency impaired above its prediction, one-tailed p < 0.10, and the base
// rates from 20,000 draws with the fixed seed. The golden was checked by
// eye against the numbers of the rows test above and the layout of the
// single report.
TEST(ProfileReport, MatchesTheGoldenFile) {
    Battery b = MakeBattery();
    b.Analyses[2].Direction = ImpairmentDirection::AbovePrediction;
    const CaseProfile profile = MakeCaseProfile(b.Analyses, 0.10L);
    const TestCorrelations r{3, {1, 0.5, 0.3, 0.5, 1, 0.4, 0.3, 0.4, 1}};
    std::vector<std::string> lines;
    AppendProfileReport(lines, "Vornex: profile", profile, SimulateBaseRates(r, profile, 20000));
    golden::ExpectGolden(lines, "profile_report_battery.txt");
}

}  // namespace
