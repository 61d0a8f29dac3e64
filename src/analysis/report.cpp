/*
 * Lays out one analysis as lines of fixed-width text. AppendReport runs the steps in printing
 * order: heading and notes, then the inputs and the regression tables, then the case's results.
 * Every step only adds to the end of the list it is handed, so the order of the calls is the order
 * on the page. The steps fill a local list, which joins the caller's list in one insertion once
 * all of them have succeeded. The parts called from report_sections.h supply the lines shared with
 * other kinds of report; the tables specific to summary statistics are written here.
 */
#include "report.h"

#include "report_sections.h"
#include "text_format.h"

namespace {

void AppendInputs(std::vector<std::string>& lines, const SummaryStatistics& stats) {
    const int k = stats.PredictorCount;
    AppendReportInputCounts(lines, k, stats.SampleSize, stats.Interval);
    lines.emplace_back();
    AppendReportInputsTableHeading(
        lines,
        " INPUTS: Summary statistics for sample providing the data together with scores of "
        "the case:");
    // Index 1 is the criterion and 2 to k + 1 are the predictors, so k = 2 gives three rows. One
    // index reads names, means, SDs and case scores alike, which requires all four to be in the
    // same order.
    for (int i = 1; i <= k + 1; ++i)
        lines.push_back(" " + PaddedReportName(stats.VariableNames, i) +
                        FormatText(":      %21.3f     %13.3f            %13.3f ",
                                   {stats.Means(i), stats.SDs(i), stats.CaseScores(i)}));
    lines.push_back(kReportTableRule);
    lines.emplace_back(" ");
    lines.emplace_back(" ");
    lines.emplace_back();

    // The size is k + 1 because the matrix includes the criterion's own row and column.
    PrintMatrix(stats.Correlations, k + 1,
                " INPUTS: Correlation(s) between criterion and predictor(s) in sample:", lines);
    lines.emplace_back();
}

void AppendRegression(std::vector<std::string>& lines, const SummaryStatistics& stats,
                      const RegressionResults& regression) {
    const int k = stats.PredictorCount;
    lines.emplace_back(
        " OUTPUTS: Regression equation (alpha & betas) and squared semi-partial correlation for "
        "predictors:");
    lines.push_back(kReportTableRule);
    lines.emplace_back(
        "  Predictor                          Beta             Squared semi-partial            ");
    lines.emplace_back(
        "                                                           correlation                ");
    lines.push_back(kReportTableRule);
    lines.push_back(FormatText(" Intercept (alpha):          %13.3f                      -        ",
                               {regression.Intercept}));
    lines.emplace_back();
    // Coefficients and squared semi-partials count the predictors from 1, while the names count
    // the criterion first, hence i + 1 for the name: Coefficients(1) stands beside name 2.
    for (int i = 1; i <= k; ++i)
        lines.push_back(" " + PaddedReportName(stats.VariableNames, i + 1) +
                        FormatText(":              %13.3f            %13.3f",
                                   {regression.Coefficients(i), regression.SquaredSemipartial(i)}));
    lines.push_back(kReportTableRule);
    lines.emplace_back(" ");
    lines.emplace_back(" ");

    lines.emplace_back(" OUTPUTS: FURTHER RESULTS FOR THE MULTIPLE REGRESSION MODEL:");
    lines.push_back(FormatText(" Standard error of estimate for regression equation =     %11.3f",
                               {regression.StandardErrorOfEstimate}));
    lines.push_back(FormatText(" Multiple R for regression equation =                     %11.3f",
                               {regression.MultipleR}));
    lines.push_back(FormatText(" R Squared for regression equation  =                     %11.3f",
                               {regression.RSquared}));
    lines.push_back(FormatText(" Adjusted (shrunken) R Squared for regression equation =  %11.3f",
                               {regression.AdjustedRSquared}));
    // The degrees of freedom are held as floating-point numbers but are whole, so they print
    // without decimals.
    lines.push_back(
        FormatText(" Significance test for overall regression: F [%2.0f, %2.0f] =    %11.4f ",
                   {regression.DF1, regression.DF2, regression.FValue}));
    lines.push_back(FormatText(" Significance test for overal regression: p value =        %11.4f ",
                               {regression.FProbability}));
    lines.emplace_back();
    lines.emplace_back();
}

}  // namespace

void AppendReport(std::vector<std::string>& lines, const std::string& programTitle,
                  const std::string& notesCaption, const SummaryStatistics& stats,
                  const RegressionResults& regression, const CaseResults& results,
                  Extended predicted, Extended standardError) {
    // Built in a local list first, so that a number that cannot be printed
    // leaves the caller's list as it was.
    std::vector<std::string> report;
    // The test looks at the caller's list, because the local one is still empty here and would
    // never ask for the separator rule.
    AppendReportHeading(report, programTitle, !lines.empty());
    AppendReportNotes(report, notesCaption, stats.Notes);
    AppendInputs(report, stats);
    AppendRegression(report, stats, regression);
    // Score 1 of the case is its criterion score, the obtained value that is set against the
    // prediction.
    AppendReportCaseSection(report, stats.CaseScores(1), stats.Interval, results, predicted,
                            standardError);
    lines.insert(lines.end(), report.begin(), report.end());
}
