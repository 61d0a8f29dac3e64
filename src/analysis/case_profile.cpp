/*
 * Gathers finished analyses of one case into rows and flags the abnormal ones. Both
 * MakeProfileAnalysis overloads reduce their run to the same ProfileAnalysis, so MakeCaseProfile
 * need not know whether a row began as summary statistics or a published equation. Neither
 * overload sets Direction: it stays BelowPrediction unless the caller changes it, which has to
 * happen before MakeCaseProfile reads it.
 */
#include "case_profile.h"

#include "analysis_error.h"

namespace {

// Strips spaces, and no other whitespace, from both ends. A name made only of spaces finds no last
// character to keep, so the first erase starts at 0 and the result is empty.
std::string TrimmedName(std::string name) {
    const auto end = name.find_last_not_of(' ');
    name.erase(end == std::string::npos ? 0 : end + 1);
    const auto start = name.find_first_not_of(' ');
    name.erase(0, start == std::string::npos ? name.size() : start);
    return name;
}

std::string CriterionName(const std::vector<std::string>& names) {
    return names.empty() ? std::string() : TrimmedName(names.front());
}

}  // namespace

ProfileAnalysis MakeProfileAnalysis(const SummaryStatistics& stats, const AnalysisOutcome& outcome,
                                    const std::string& fileName) {
    ProfileAnalysis a;
    a.Name = CriterionName(stats.VariableNames);
    a.FileName = fileName;
    a.Interval = stats.Interval;
    a.Obtained = stats.CaseScores(1);
    a.Predicted = outcome.PredictedScore;
    a.StandardErrorForCase = outcome.StandardErrorForCase;
    a.ResidualSD = outcome.Regression.ResidualSD;
    a.Case = outcome.Case;
    return a;
}

ProfileAnalysis MakeProfileAnalysis(const PublishedEquation& equation,
                                    const EquationOutcome& outcome, const std::string& fileName) {
    ProfileAnalysis a;
    a.Name = CriterionName(equation.VariableNames);
    a.FileName = fileName;
    a.Interval = equation.Interval;
    a.Obtained = equation.CaseScores(1);
    a.Predicted = outcome.PredictedScore;
    a.StandardErrorForCase = outcome.StandardErrorForCase;
    a.ResidualSD = outcome.ResidualSD;
    a.Case = outcome.Case;
    return a;
}

// The side has to be tested apart from p, because a small one-tailed p arises on either side of
// the prediction. At alpha 0.05, t = 2.5 with p = 0.01 is abnormal for AbovePrediction but not for
// BelowPrediction.
bool IsAbnormalResult(const CaseResults& results, ImpairmentDirection direction, Extended alpha) {
    const bool impairedSide =
        direction == ImpairmentDirection::BelowPrediction ? results.TValue < 0 : results.TValue > 0;
    return impairedSide && results.OneTailedP < alpha;
}

CaseProfile MakeCaseProfile(const std::vector<ProfileAnalysis>& analyses, Extended alpha) {
    // Written as a negated range so that a NaN alpha, for which both comparisons are false, is
    // refused too. The ends 0 and 0.5 are themselves refused.
    if (!(alpha > 0 && alpha < 0.5))
        throw EAnalysisError(
            "The criterion for an abnormal result needs a one-tailed p between "
            "0 and 0.5");
    CaseProfile profile;
    profile.Alpha = alpha;
    for (const ProfileAnalysis& a : analyses) {
        ProfileRow row;
        row.Name = a.Name;
        row.FileName = a.FileName;
        row.Interval = a.Interval;
        row.Direction = a.Direction;
        row.Obtained = a.Obtained;
        row.Predicted = a.Predicted;
        row.Discrepancy = a.Obtained - a.Predicted;
        row.StandardErrorForCase = a.StandardErrorForCase;
        row.ResidualSD = a.ResidualSD;
        row.Case = a.Case;
        row.Abnormal = IsAbnormalResult(a.Case, a.Direction, alpha);
        if (row.Abnormal) ++profile.AbnormalCount;
        profile.Rows.push_back(std::move(row));
    }
    return profile;
}

const char* ImpairmentDirectionWord(ImpairmentDirection direction) {
    return direction == ImpairmentDirection::AbovePrediction ? "above" : "below";
}
