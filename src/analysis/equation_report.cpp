/*
 * Writes the report as text lines with fixed column widths. AppendEquationReport calls the
 * sections in reading order and each appends to the same list, so the order of calls is the order
 * on the page, and the blank lines closing one section space it from the next. The two local
 * helpers write the inputs peculiar to a published equation; the heading, notes, counts and case
 * results come from shared section functions. Values are taken from the equation or its outcome,
 * not worked out here.
 */
#include "equation_report.h"

#include "report_sections.h"
#include "text_format.h"

namespace {

void AppendEquation(std::vector<std::string>& lines, const PublishedEquation& equation,
                    const EquationOutcome& outcome) {
    lines.emplace_back(" INPUTS: Published regression equation (alpha & betas):");
    lines.push_back(kReportTableRule);
    lines.emplace_back("  Predictor                          Beta");
    lines.push_back(kReportTableRule);
    // With names of 13 characters the number ends at column 42 here and in the rows below: 19 + 10
    // + 13 here, 1 + 13 + 15 + 13 there. A change to one format needs the same change in the
    // other.
    lines.push_back(FormatText(" Intercept (alpha):          %13.3f", {equation.Intercept}));
    lines.emplace_back();
    // Names count the criterion as variable 1, coefficients do not: predictor 1 pairs name 2 with
    // coefficient 1.
    for (int i = 1; i <= equation.PredictorCount; ++i)
        lines.push_back(" " + PaddedReportName(equation.VariableNames, i + 1) +
                        FormatText(":              %13.3f", {equation.Coefficients(i)}));
    lines.push_back(kReportTableRule);
    lines.emplace_back(" ");
    lines.emplace_back(" ");

    lines.emplace_back(" INPUTS: Accuracy of the regression equation:");
    // Both branches print the standard error held in the outcome. R squared is printed only when
    // the equation states its accuracy that way, and the extra line then tells the reader that the
    // error was derived.
    if (equation.Accuracy == EquationAccuracy::RSquaredAndCriterionSD) {
        lines.push_back(
            FormatText(" R Squared for regression equation  =                     %11.3f",
                       {equation.RSquared}));
        lines.push_back(
            FormatText(" Standard error of estimate for regression equation =     %11.3f",
                       {outcome.StandardErrorOfEstimate}));
        lines.emplace_back(
            " (the standard error of estimate follows from R Squared, the criterion's SD and n)");
    } else {
        lines.push_back(
            FormatText(" Standard error of estimate for regression equation =     %11.3f",
                       {outcome.StandardErrorOfEstimate}));
    }
    lines.emplace_back();
    lines.emplace_back();
}

void AppendPredictorStatistics(std::vector<std::string>& lines, const PublishedEquation& equation) {
    const int k = equation.PredictorCount;
    AppendReportInputsTableHeading(
        lines,
        " INPUTS: Summary statistics for the predictors together with scores of the "
        "case:");
    // The equation does not give the criterion's mean; its SD only when
    // stated. A dash stands where the last digit of a number would.
    const std::string criterionSD = equation.CriterionSD > 0
                                        ? FormatText("     %13.3f", {equation.CriterionSD})
                                        : std::string(17, ' ') + "-";
    // The dashes keep the columns aligned with the predictor rows: 26 spaces and a dash fill the
    // 27 characters of the mean (6 + 21), and 17 spaces and a dash the 18 of the SD (5 + 13). A
    // CriterionSD of 0 counts as not stated.
    lines.push_back(" " + PaddedReportName(equation.VariableNames, 1) + ":" + std::string(26, ' ') +
                    "-" + criterionSD +
                    FormatText("            %13.3f ", {equation.CaseScores(1)}));
    // CaseScores starts with the criterion's score, so predictor 2 takes mean 2 and SD 2 but score
    // 3.
    for (int i = 1; i <= k; ++i)
        lines.push_back(" " + PaddedReportName(equation.VariableNames, i + 1) +
                        FormatText(":      %21.3f     %13.3f            %13.3f ",
                                   {equation.PredictorMeans(i), equation.PredictorSDs(i),
                                    equation.CaseScores(i + 1)}));
    lines.push_back(kReportTableRule);
    lines.emplace_back(" ");
    lines.emplace_back(" ");
    lines.emplace_back();

    // One predictor has no correlations to show. Either way two empty
    // lines lead to the results for the case.
    if (k >= 2)
        PrintMatrix(equation.PredictorCorrelations, k,
                    " INPUTS: Correlation(s) between the predictors in sample:", lines);
    lines.emplace_back();
}

}  // namespace

void AppendEquationReport(std::vector<std::string>& lines, const std::string& programTitle,
                          const std::string& notesCaption, const PublishedEquation& equation,
                          const EquationOutcome& outcome) {
    // Built in a local list first, so that a number that cannot be printed
    // leaves the caller's list as it was.
    std::vector<std::string> report;
    // Whether a separator is needed depends on the caller's list; the local one is still empty at
    // this point.
    AppendReportHeading(report, programTitle, !lines.empty());
    AppendReportNotes(report, notesCaption, equation.Notes);
    AppendReportInputCounts(report, equation.PredictorCount, equation.SampleSize,
                            equation.Interval);
    report.emplace_back();
    AppendEquation(report, equation, outcome);
    AppendPredictorStatistics(report, equation);
    AppendReportCaseSection(report, equation.CaseScores(1), equation.Interval, outcome.Case,
                            outcome.PredictedScore, outcome.StandardErrorForCase);
    // Reached only once every section has been formatted without an exception.
    lines.insert(lines.end(), report.begin(), report.end());
}
