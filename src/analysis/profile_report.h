#pragma once

// The profile's text report, in the fixed-width style of the results
// report and made for the same fixed-pitch font: the heading with the
// citation, the tests and the criterion, one table of the scores and the
// t tests and one of the percentages and effect sizes with their limits,
// the abnormal results, and how common such a profile is among healthy
// people. The numbers are the analyses' own, formatted with the decimals
// of the single report.

#include <optional>
#include <string>
#include <vector>

#include "case_profile.h"
#include "profile_base_rate.h"

// The heading of the base rates' section.
inline constexpr const char* kBaseRateHeading =
    " OUTPUTS: HOW COMMON IS THIS PROFILE AMONG HEALTHY PEOPLE:";

// The sentence that stands for the base rates when the tests' correlation
// matrix was not given.
inline constexpr const char* kBaseRateNeedsMatrix =
    " The base rate of such a profile among healthy people needs the tests' correlation "
    "matrix.";

// Appends the profile's report to lines, starting with the separator rule
// when lines already holds a line, as the single report does. baseRates
// is empty when the tests' correlation matrix was not given. A number that
// cannot be printed raises EAnalysisError and leaves lines as they were.
void AppendProfileReport(std::vector<std::string>& lines, const std::string& programTitle,
                         const CaseProfile& profile, const std::optional<BaseRates>& baseRates);

// A row's numbers as the report's tables print them, with the single
// report's decimals: obtained, predicted, discrepancy, t, df, one- and
// two-tailed p, percentage, its lower and upper limits, Z-OP, its lower
// and upper limits. A limit that the kind of interval does not ask for is
// "-"; one beyond the range of the non-central t distribution is "< " or
// "> " and its bound rounded outward.
struct ProfileRowTexts {
    std::string Obtained, Predicted, Discrepancy, TValue, DF, OneTailedP, TwoTailedP;
    std::string Percentage, PercentageLower, PercentageUpper, ZOP, ZOPLower, ZOPUpper;
};
ProfileRowTexts ProfileRowCells(const ProfileRow& row);

// The criterion as the report and the figure state it: "one-tailed p <
// 0.05 below the predicted score" (or above, or "below or above ... as
// each test states" when the tests differ).
std::string AbnormalityCriterionText(const CaseProfile& profile);
