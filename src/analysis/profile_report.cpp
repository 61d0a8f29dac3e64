/*
 * Turns a computed profile into fixed-width text lines. AppendProfileReport measures one name
 * width, then passes it to the tests table and the two results tables so that their columns start
 * at the same place. Both results tables take their numbers from ProfileRowCells, which hands the
 * limits to LimitCell for the missing and out-of-range cases. The sections on abnormal results and
 * base rates need no name width and work from the profile's count of abnormal results. No
 * statistics are computed here beyond rounding a bound and scaling alpha to a percentage.
 */
#include "profile_report.h"

#include <algorithm>
#include <cmath>

#include "report_sections.h"
#include "text_format.h"

namespace {

// The test column is as wide as the longest name, at least the width to
// which the single report pads its names.
std::size_t NameWidth(const CaseProfile& profile) {
    // Starting from the minimum also gives a profile without rows a usable width.
    std::size_t width = kReportNameWidth;
    for (const ProfileRow& row : profile.Rows) width = std::max(width, CharacterCount(row.Name));
    return width;
}

// The prefix takes 7 characters, two spaces, three digits and two spaces, which matches "  No.  "
// in the table headings and the 7 in each RuleOf call. Index 0 prints as "    1  "; the numbers
// shown to the reader start at 1. A change to this format has to be made in those places too.
std::string RowStart(std::size_t index, const std::string& name, std::size_t width) {
    return FormatText("  %3d  ", {static_cast<Extended>(index + 1)}) + PadToCharacters(name, width);
}

// Text right-aligned in width characters.
std::string Right(const std::string& text, std::size_t width) {
    const std::size_t n = CharacterCount(text);
    // A text wider than its column is returned whole, so the row shifts to the right but no digit
    // is lost. The test also keeps width - n from wrapping around, since both are unsigned.
    return n >= width ? text : std::string(width - n, ' ') + text;
}

// A limit as the single report prints it: the number in the format, or
// "< " / "> " and the bound rounded outward when the limit lies beyond the
// range of the non-central t distribution; "-" for a limit that the kind
// of interval does not ask for.
std::string LimitCell(bool shown, Extended value, LimitPlace place, const char* format,
                      int decimals, const char* suffix) {
    if (!shown) return "-";
    if (place == LimitPlace::Exact) return FormatText(format, {value}) + suffix;
    const Extended scale = std::pow(Extended{10}, decimals);
    const bool below = place == LimitPlace::Below;
    // Rounding outward keeps the printed statement true: the limit is below value, so the bound
    // may only be rounded up, and the reverse for above. With 4 decimals, a bound of 0.00123 is
    // scaled to 12.3, raised to 13 and printed as "< 0.0013"; 99.87654 above becomes 998765 and ">
    // 99.8765". decimals has to equal the precision in format, or FormatText would round a second
    // time, possibly inward.
    const Extended rounded = (below ? std::ceil(value * scale) : std::floor(value * scale)) / scale;
    return (below ? "< " : "> ") + FormatText(format, {rounded}) + suffix;
}

// A two-sided interval passes both this test and ShowsUpper; a one-sided one passes just the test
// for its own side.
bool ShowsLower(IntervalKind kind) {
    return kind != IntervalKind::OneSidedUpper;
}
bool ShowsUpper(IntervalKind kind) {
    return kind != IntervalKind::OneSidedLower;
}

// TwoSided leaves the switch and shares the final return, so the function returns a text on every
// path without needing a default label.
const char* IntervalText(IntervalKind kind) {
    switch (kind) {
        case IntervalKind::OneSidedLower:
            return "One-sided lower";
        case IntervalKind::OneSidedUpper:
            return "One-sided upper";
        case IntervalKind::TwoSided:
            break;
    }
    return "Two-sided";
}

// The rule is one space and at least 97 underscores, so narrow tables still get a full-width line;
// RuleOf(60) gives 97, RuleOf(120) gives 120.
std::string RuleOf(std::size_t width) {
    return " " + std::string(std::max<std::size_t>(width, 97), '_');
}

// The 40 added to the rule's width covers 13 characters for the direction column with its gaps and
// leaves 27 for the file name. A longer file name simply runs past the rule, as it is the last
// column.
void AppendTests(std::vector<std::string>& lines, const CaseProfile& profile, std::size_t width) {
    const std::size_t m = profile.Rows.size();
    lines.emplace_back(" INPUTS :");
    lines.push_back(
        FormatText(" Number of tests in the battery  = %3D", {static_cast<Extended>(m)}));
    lines.push_back(" Criterion for an abnormal result: " + AbnormalityCriterionText(profile));
    // Each row is compared with the first. With no rows the loop never reaches front(), and the m
    // == 0 case below is tested before front() is used again, so an empty profile prints "-".
    bool sameInterval = true;
    for (const ProfileRow& row : profile.Rows)
        sameInterval = sameInterval && row.Interval == profile.Rows.front().Interval;
    lines.push_back(std::string(" Credible limit required:") + std::string(10, ' ') +
                    (m == 0         ? "-"
                     : sameInterval ? IntervalText(profile.Rows.front().Interval)
                                    : "As each test's row shows"));
    lines.emplace_back();
    lines.emplace_back(" INPUTS: Tests of the battery, in the order given:");
    const std::string rule = RuleOf(7 + width + 40);
    lines.push_back(rule);
    lines.push_back("  No.  " + PadToCharacters("Test", width) + "  Impaired   File");
    lines.push_back(rule);
    for (std::size_t i = 0; i < m; ++i) {
        const ProfileRow& row = profile.Rows[i];
        lines.push_back(RowStart(i, row.Name, width) + "  " +
                        PadToCharacters(ImpairmentDirectionWord(row.Direction), 9) + "  " +
                        (row.FileName.empty() ? std::string("-") : row.FileName));
    }
    lines.push_back(rule);
    lines.emplace_back(" ");
    lines.emplace_back();
}

// The 96 in the rule's width is the sum of the eight columns (12, 12, 12, 8, 4, 12, 12 and 8) and
// a gap of two before each. The heading and the rows repeat these widths separately, so a changed
// column needs all three edited together.
void AppendTTests(std::vector<std::string>& lines, const CaseProfile& profile, std::size_t width) {
    lines.emplace_back(
        " OUTPUTS: Obtained and predicted scores, and significance test (t) on their "
        "discrepancy:");
    const std::string rule = RuleOf(7 + width + 96);
    lines.push_back(rule);
    lines.push_back("  No.  " + PadToCharacters("Test", width) + "  " + Right("Obtained", 12) +
                    "  " + Right("Predicted", 12) + "  " + Right("Discrepancy", 12) + "  " +
                    Right("t", 8) + "  " + Right("df", 4) + "  " + Right("One-tailed p", 12) +
                    "  " + Right("Two-tailed p", 12) + "  " + Right("Abnormal", 8));
    lines.push_back(rule);
    for (std::size_t i = 0; i < profile.Rows.size(); ++i) {
        const ProfileRow& row = profile.Rows[i];
        const ProfileRowTexts t = ProfileRowCells(row);
        lines.push_back(RowStart(i, row.Name, width) + "  " + Right(t.Obtained, 12) + "  " +
                        Right(t.Predicted, 12) + "  " + Right(t.Discrepancy, 12) + "  " +
                        Right(t.TValue, 8) + "  " + Right(t.DF, 4) + "  " +
                        Right(t.OneTailedP, 12) + "  " + Right(t.TwoTailedP, 12) + "  " +
                        Right(row.Abnormal ? "YES" : "no", 8));
    }
    lines.push_back(rule);
    lines.emplace_back(" ");
    lines.emplace_back();
}

// Gaps after the first column are one character here, not two. The columns add up to 76 characters
// after the name, and the rule runs 5 further.
void AppendEffects(std::vector<std::string>& lines, const CaseProfile& profile, std::size_t width) {
    lines.emplace_back(
        " OUTPUTS: Percentage of population more extreme than the case, and effect size (Z-OP), "
        "with 95% limits:");
    const std::string rule = RuleOf(7 + width + 81);
    lines.push_back(rule);
    lines.push_back("  No.  " + PadToCharacters("Test", width) + "  " + Right("Percentage", 12) +
                    " " + Right("Lower", 12) + " " + Right("Upper", 12) + " " + Right("Z-OP", 11) +
                    " " + Right("Lower", 11) + " " + Right("Upper", 11));
    lines.push_back(rule);
    for (std::size_t i = 0; i < profile.Rows.size(); ++i) {
        const ProfileRow& row = profile.Rows[i];
        const ProfileRowTexts t = ProfileRowCells(row);
        lines.push_back(RowStart(i, row.Name, width) + "  " + Right(t.Percentage, 12) + " " +
                        Right(t.PercentageLower, 12) + " " + Right(t.PercentageUpper, 12) + " " +
                        Right(t.ZOP, 11) + " " + Right(t.ZOPLower, 11) + " " +
                        Right(t.ZOPUpper, 11));
    }
    lines.push_back(rule);
    lines.emplace_back(" ");
    lines.emplace_back();
}

// The list is gathered from the rows' Abnormal flags while the number printed is
// profile.AbnormalCount, so the two have to agree when the profile is built. If tests 2 and 5 are
// flagged, the line ends in "(tests 2 Naming, 5 Recall)" with their names; if none is, the
// parenthesis is left out.
void AppendAbnormal(std::vector<std::string>& lines, const CaseProfile& profile) {
    lines.emplace_back(" OUTPUTS: ABNORMAL RESULTS:");
    std::string which;
    for (std::size_t i = 0; i < profile.Rows.size(); ++i)
        if (profile.Rows[i].Abnormal)
            which +=
                (which.empty() ? "" : ", ") + std::to_string(i + 1) + " " + profile.Rows[i].Name;
    lines.push_back(FormatText(" Number of abnormal results = %d of %d",
                               {static_cast<Extended>(profile.AbnormalCount),
                                static_cast<Extended>(profile.Rows.size())}) +
                    (which.empty() ? "" : " (tests " + which + ")"));
    lines.emplace_back();
}

void AppendBaseRates(std::vector<std::string>& lines, const CaseProfile& profile,
                     const std::optional<BaseRates>& rates) {
    lines.emplace_back(kBaseRateHeading);
    // Without rates there is nothing to tabulate, so the section keeps its heading, says what is
    // needed and ends here; everything below may dereference rates.
    if (!rates) {
        lines.emplace_back(kBaseRateNeedsMatrix);
        lines.emplace_back();
        return;
    }
    lines.push_back(FormatText(
        " Monte Carlo simulation: %d draws from a multivariate normal distribution with the "
        "tests' correlations (seed %d).",
        {static_cast<Extended>(rates->Draws), static_cast<Extended>(rates->Seed)}));
    // Alpha is held as a proportion, so 0.05 is multiplied by 100 and shown as 5.00%.
    lines.push_back(
        FormatText(" Threshold of each simulated test: z = %1.4f, so that each test flags %1.2f%% "
                   "of healthy people, as its criterion does.",
                   {rates->NormalThreshold, 100.0L * rates->Alpha}));
    const std::string rule = RuleOf(60);
    lines.push_back(rule);
    lines.emplace_back(
        "  Abnormal results      Percentage of healthy population      Monte Carlo SE");
    lines.emplace_back("  (at least)            with at least as many");
    lines.push_back(rule);
    // Entry j - 1 of both vectors belongs to "at least j abnormal results". The rows therefore
    // start at 1, and a case without abnormal results gets no arrow.
    for (std::size_t j = 1; j <= rates->AtLeastPercent.size(); ++j) {
        std::string line = FormatText("  %9d             %13.4f%%                       %8.4f%%",
                                      {static_cast<Extended>(j), rates->AtLeastPercent[j - 1],
                                       rates->StandardErrorPercent[j - 1]});
        if (static_cast<int>(j) == profile.AbnormalCount) line += "   <- the case";
        lines.push_back(line);
    }
    lines.push_back(rule);
    // The count is checked against both ends before it serves as an index: for 0, k - 1 would wrap
    // around to a huge value, and a count above the table's size would read past its end.
    if (profile.AbnormalCount >= 1 &&
        static_cast<std::size_t>(profile.AbnormalCount) <= rates->AtLeastPercent.size()) {
        const std::size_t k = static_cast<std::size_t>(profile.AbnormalCount);
        lines.push_back(FormatText(
            " Estimated percentage of healthy population with at least as many abnormal results "
            "as the case (%d) = %1.4f%% (Monte Carlo SE %1.4f%%)",
            {static_cast<Extended>(k), rates->AtLeastPercent[k - 1],
             rates->StandardErrorPercent[k - 1]}));
    } else {
        lines.emplace_back(
            " The case has no abnormal result: every healthy person has at least as many.");
    }
    lines.emplace_back();
}

}  // namespace

// Both results tables call this for each row and pick the cells they need, so a number has the
// same text wherever it appears. The row's interval kind decides the limits of the percentage and
// of Z-OP alike. Each LimitCell call passes its decimals twice, in the format and as a number, and
// the two must match.
ProfileRowTexts ProfileRowCells(const ProfileRow& row) {
    const CaseResults& c = row.Case;
    const bool lower = ShowsLower(row.Interval);
    const bool upper = ShowsUpper(row.Interval);
    ProfileRowTexts t;
    t.Obtained = FormatText("%1.4f", {row.Obtained});
    t.Predicted = FormatText("%1.4f", {row.Predicted});
    t.Discrepancy = FormatText("%1.4f", {row.Discrepancy});
    t.TValue = FormatText("%1.4f", {c.TValue});
    t.DF = FormatText("%1.0f", {c.DF});
    t.OneTailedP = FormatText("%1.4f", {c.OneTailedP});
    t.TwoTailedP = FormatText("%1.4f", {c.TwoTailedP});
    t.Percentage = FormatText("%1.6f%%", {c.Percentage});
    t.PercentageLower =
        LimitCell(lower, c.PercentageLower, c.PercentageLowerPlace, "%1.4f", 4, "%");
    t.PercentageUpper =
        LimitCell(upper, c.PercentageUpper, c.PercentageUpperPlace, "%1.4f", 4, "%");
    t.ZOP = FormatText("%1.3f", {c.ZOP});
    t.ZOPLower = LimitCell(lower, c.ZOPLower, c.ZOPLowerPlace, "%3.3f", 3, "");
    t.ZOPUpper = LimitCell(upper, c.ZOPUpper, c.ZOPUpperPlace, "%3.3f", 3, "");
    return t;
}

std::string AbnormalityCriterionText(const CaseProfile& profile) {
    // Both flags start true and are cleared by the first row that differs. A profile without rows
    // keeps both, and allBelow is tested first, so it reads "below the predicted score".
    bool allBelow = true;
    bool allAbove = true;
    for (const ProfileRow& row : profile.Rows) {
        allBelow = allBelow && row.Direction == ImpairmentDirection::BelowPrediction;
        allAbove = allAbove && row.Direction == ImpairmentDirection::AbovePrediction;
    }
    const std::string side = allBelow   ? "below the predicted score"
                             : allAbove ? "above the predicted score"
                                        : "below or above the predicted score, as each test states";
    // alpha with its significant decimals, at least two: 0.05, 0.025, 0.001.
    std::string alpha = FormatText("%1.6f", {profile.Alpha});
    while (alpha.size() > 4 && alpha.back() == '0') alpha.pop_back();
    return "one-tailed p < " + alpha + " " + side;
}

void AppendProfileReport(std::vector<std::string>& lines, const std::string& programTitle,
                         const CaseProfile& profile, const std::optional<BaseRates>& baseRates) {
    // The sections go into a local list first, so an error thrown while a number is formatted
    // leaves the caller's lines untouched.
    std::vector<std::string> report;
    // The heading is told whether the caller's list already has lines, because the local list is
    // always empty at this point.
    AppendReportHeading(report, programTitle, !lines.empty());
    report.emplace_back(" PROFILE OF THE CASE ACROSS A BATTERY OF TESTS");
    report.emplace_back();
    const std::size_t width = NameWidth(profile);
    AppendTests(report, profile, width);
    AppendTTests(report, profile, width);
    AppendEffects(report, profile, width);
    AppendAbnormal(report, profile);
    AppendBaseRates(report, profile, baseRates);
    lines.insert(lines.end(), report.begin(), report.end());
}
