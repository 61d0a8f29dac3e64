/*
 * Writes the report parts that do not depend on where the regression equation came from. Each
 * function appends finished lines to the list it is given and keeps no state, so the caller
 * decides the order of the parts. Numbers pass through FormatText with fixed formats, and
 * confidence limits go through LimitText first, which also handles limits known only as a bound.
 * The kind of interval chosen by the user selects the wording in the input lines and decides which
 * limits the case section prints.
 */
#include "report_sections.h"

#include <cmath>

#include "citation.h"
#include "text_format.h"

// Variables count from 1 and the vector from 0, so variable 3 reads names[2]. The lower check
// comes first, so a zero or negative number never reaches the conversion to an unsigned type. With
// three names, variable 4 yields a blank name of full width and the table columns stay aligned.
std::string PaddedReportName(const std::vector<std::string>& names, int variable) {
    const std::string name = variable >= 1 && static_cast<std::size_t>(variable) <= names.size()
                                 ? names[static_cast<std::size_t>(variable) - 1]
                                 : std::string();
    return PadToCharacters(name, kReportNameWidth);
}

namespace {

// A confidence limit as the report prints it: the number in the given
// format ("%1.4f", "%3.3f"), or, for a limit that lies beyond the range of
// the non-central t distribution, "< " or "> " and the bound rounded
// outward to the printed decimals, so that the printed statement holds:
// "< 0.0001" for a percentage limit below a bound of 1e-900, say.
std::string LimitText(Extended value, LimitPlace place, const char* format, int decimals) {
    if (place == LimitPlace::Exact) return FormatText(format, {value});
    // Four decimals give a scale of 10000, which moves the last printed decimal to the units place
    // for rounding.
    const Extended scale = std::pow(Extended{10}, decimals);
    const bool below = place == LimitPlace::Below;
    // For an upper bound on the limit the rounding goes up, for a lower bound down. 0.00003 at
    // four decimals scales to 0.3, rounds up to 1 and prints as "< 0.0001", where ordinary
    // rounding would print 0.0000. The directions also hold for negative effect sizes: -2.3456 at
    // three decimals becomes "< -2.345".
    const Extended rounded = (below ? std::ceil(value * scale) : std::floor(value * scale)) / scale;
    return (below ? "< " : "> ") + FormatText(format, {rounded});
}

}  // namespace

void AppendReportHeading(std::vector<std::string>& lines, const std::string& programTitle,
                         bool afterEarlierReport) {
    if (afterEarlierReport) lines.push_back(kReportSeparatorRule);
    lines.emplace_back();
    lines.push_back(programTitle);
    lines.emplace_back();
    lines.emplace_back(
        " THIS PROGRAM IMPLEMENTS STATISTICAL METHODS DEVELOPED IN THE FOLLOWING PAPER:");
    for (const char* citation : kCitationLines) lines.emplace_back(citation);
    lines.emplace_back();
    lines.emplace_back();
}

void AppendReportNotes(std::vector<std::string>& lines, const std::string& notesCaption,
                       const std::vector<std::string>& notes) {
    // Leaving here keeps front() below from being called on an empty list, and also omits the
    // closing blank line.
    if (notes.empty()) return;
    lines.push_back(" " + notesCaption + " " + notes.front());
    // Starts at 1 because the first note already stands beside the caption.
    for (std::size_t i = 1; i < notes.size(); ++i) lines.push_back(std::string(15, ' ') + notes[i]);
    lines.emplace_back(" ");
}

void AppendReportInputsTableHeading(std::vector<std::string>& lines, const std::string& title) {
    lines.push_back(title);
    lines.push_back(kReportTableRule);
    lines.emplace_back(
        "  Measure                          Control            Control                  Scores   ");
    lines.emplace_back(
        "                                    Mean                SD                    for Case");
    lines.push_back(kReportTableRule);
}

void AppendReportInputCounts(std::vector<std::string>& lines, int predictorCount, int sampleSize,
                             IntervalKind interval) {
    lines.emplace_back(" INPUTS :");
    // FormatText takes its values as Extended, so the integer counts are converted even for an
    // integer field.
    lines.push_back(FormatText(" Number of predictor (i.e., X) variables  =               %3D",
                               {static_cast<Extended>(predictorCount)}));
    lines.push_back(FormatText(" Sample size (n) for sample providing the summary data  = %3D",
                               {static_cast<Extended>(sampleSize)}));
    // The common prefix makes the wording of all three kinds begin in the same column.
    const std::string limitCaption = " Credible limit required:" + std::string(34, ' ');
    switch (interval) {
        case IntervalKind::TwoSided:
            lines.push_back(limitCaption + "Two-sided");
            break;
        case IntervalKind::OneSidedLower:
            lines.push_back(limitCaption + "One-sided lower");
            break;
        case IntervalKind::OneSidedUpper:
            lines.push_back(limitCaption + "One-sided upper");
            break;
    }
}

void AppendReportCaseSection(std::vector<std::string>& lines, Extended obtained,
                             IntervalKind interval, const CaseResults& results, Extended predicted,
                             Extended standardError) {
    lines.emplace_back(" OUTPUTS: RESULTS FROM ANALYSIS OF THE INDIVIDUAL CASE:");
    lines.emplace_back();
    lines.push_back(
        FormatText(" Case's OBTAINED  score on Task of Interest      =       %7.4f", {obtained}));
    lines.push_back(
        FormatText(" Case's PREDICTED score from regression equation =       %7.4f", {predicted}));
    // The difference is taken from the same two values printed above it. An obtained score of 85
    // against a predicted 97.5 prints -12.5000; a negative sign means the case scored below the
    // prediction.
    lines.push_back(FormatText(
        " Discrepancy (obtained minus predicted) between case's obtained and predicted scores = "
        "%3.4f",
        {obtained - predicted}));
    lines.emplace_back();
    // The text stops after "95% " so that each kind of interval can finish the heading with its
    // own words.
    const std::string effectSize =
        " Effect size (Z-OP) for discrepancy between obtained and predicted scores (plus 95% ";
    const std::string zopText = FormatText(" Effect size (Z-OP) = %2.3f", {results.ZOP});
    // The decimals passed must equal those of the format. If the bound were rounded outward at a
    // finer place than is printed, the formatting would round it again and the "<" or ">"
    // statement could become false. Both texts are made for every kind of interval; the one-sided
    // cases then use one of them.
    const std::string zopLower = LimitText(results.ZOPLower, results.ZOPLowerPlace, "%3.3f", 3);
    const std::string zopUpper = LimitText(results.ZOPUpper, results.ZOPUpperPlace, "%3.3f", 3);
    switch (interval) {
        case IntervalKind::TwoSided:
            lines.push_back(effectSize + "CI): ");
            lines.push_back(zopText + " (95% CI = " + zopLower + "  to  " + zopUpper + ")");
            break;
        case IntervalKind::OneSidedLower:
            lines.push_back(effectSize + "lower limit): ");
            lines.push_back(zopText + " (95% lower limit = " + zopLower + " )");
            break;
        case IntervalKind::OneSidedUpper:
            lines.push_back(effectSize + "upper limit): ");
            lines.push_back(zopText + " (95% upper limit = " + zopUpper + " )");
            break;
    }
    lines.emplace_back();
    lines.push_back(FormatText(" Standard error for an additional (i.e., N + 1th) case = %7.4f",
                               {standardError}));
    lines.emplace_back();
    lines.emplace_back(
        " Significance test (t) on the discrepancy between the case's obtained and predicted "
        "scores:");
    lines.push_back(FormatText(" t value (on %2.0f df) =     %7.4f", {results.DF, results.TValue}));
    lines.push_back(FormatText(" One-tailed probability = %7.4f", {results.OneTailedP}));
    lines.push_back(FormatText(" Two-tailed probability = %7.4f", {results.TwoTailedP}));
    lines.emplace_back();
    // The doubled percent sign in the format prints as one. The limits below get theirs by
    // concatenation instead, because LimitText returns only the number and its possible "<" or
    // ">".
    lines.push_back(FormatText(
        " Estimated percentage of population obtaining a discrepancy more extreme than the case = "
        "%1.6f%%",
        {results.Percentage}));
    // The percentage limits print four decimals, so the smallest bound that can appear after "<"
    // for a positive limit is 0.0001.
    const std::string percentageLower =
        LimitText(results.PercentageLower, results.PercentageLowerPlace, "%1.4f", 4);
    const std::string percentageUpper =
        LimitText(results.PercentageUpper, results.PercentageUpperPlace, "%1.4f", 4);
    switch (interval) {
        case IntervalKind::TwoSided:
            lines.push_back(" 95% confidence limits on the percentage = " + percentageLower +
                            "% to " + percentageUpper + "% ");
            break;
        case IntervalKind::OneSidedLower:
            lines.push_back(" 95% (one-sided) lower confidence limit on the percentage = " +
                            percentageLower + "%");
            break;
        case IntervalKind::OneSidedUpper:
            lines.push_back(" 95% (one-sided) upper confidence limit on the percentage = " +
                            percentageUpper + "%");
            break;
    }
    lines.emplace_back();
}
