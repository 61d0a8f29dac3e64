/*
 * Checks the worksheet's texts and then reads them into the analysis record, in two separate
 * calls. CheckRunEntries returns at the first failure with the place to correct, and on success
 * with k and N, which the caller passes to BuildSummaryStatistics. The second function parses the
 * grid texts again and does not look at InputError, so it relies on the same entries having passed
 * the first.
 */
#include "run_checks.h"

#include <cstdio>
#include <limits>

#include "input_rules.h"

namespace {

// The largest N that the analysis record can hold.
constexpr double kLargestSampleSize = std::numeric_limits<int>::max();

RunCheckResult StopAt(RunCheckStop stop, int column = 0, int row = 0) {
    RunCheckResult result;
    result.Stop = stop;
    result.Column = column;
    result.Row = row;
    return result;
}

}  // namespace

RunCheckResult CheckRunEntries(const WorksheetEntries& entries, UserMessages& messages,
                               const FieldLabels& labels) {
    // 1. The number of predictors.
    const double kValue =
        ParseFieldValue(entries.PredictorCountText, labels.PredictorCount, messages);
    // InputError is tested first, so the range check and its message are skipped for a text that
    // could not be read.
    if (InputError || !CheckPredictorCount(labels.PredictorCount, kValue, messages))
        return StopAt(RunCheckStop::PredictorCountBox);
    const int k = static_cast<int>(kValue);

    // 2. The sample size.
    const double nValue = ParseFieldValue(entries.SampleSizeText, labels.SampleSize, messages);
    if (InputError || !CheckSampleSize(labels.SampleSize, nValue, messages))
        return StopAt(RunCheckStop::SampleSizeBox);
    // Compared as a double before the conversion below, because converting a double beyond the
    // range of int is undefined.
    if (nValue > kLargestSampleSize) {
        // Only reachable from the command line (the N box holds six
        // characters); the record keeps N as an int.
        messages.ShowWarning(std::string("INPUT ERROR") + '\r' + "(  " + labels.SampleSize + "  " +
                             entries.SampleSizeText + "  )" + '\r' +
                             "The value for sample size is too large.");
        return StopAt(RunCheckStop::SampleSizeBox);
    }
    const int n = static_cast<int>(nValue);

    // 3. k against N: the residual needs at least one degree of freedom.
    if (!(n - 1 > k)) {
        char text[160];
        std::snprintf(text, sizeof text,
                      " With a control sample size of %2d, the maximum number of predictor "
                      "vriables is %2d ",
                      n, n - 2);
        messages.ShowError(text);
        return StopAt(RunCheckStop::PredictorCountBox);
    }

    // 4. The grid, column by column: every mean before any SD, every SD
    //    before any case score.
    for (int column = 2; column <= 4; ++column) {
        // Runs to k inclusive, as the grid has one row more than there are predictors: k = 3 reads
        // rows 0 to 3, labelled 1 to 4.
        for (int row = 0; row <= k; ++row) {
            const std::string label = labels.VarNo + std::to_string(row + 1);
            const double v = ParseFieldValue(entries.RowOrEmpty(row).Cell(column), label, messages);
            if (InputError) return StopAt(RunCheckStop::GridCell, column, row);
            if (column == 3 && !CheckSDPositive(labels.SD, v, messages))
                return StopAt(RunCheckStop::GridCell, column, row);
        }
    }

    RunCheckResult result;
    result.PredictorCount = k;
    result.SampleSize = n;
    return result;
}

SummaryStatistics BuildSummaryStatistics(const WorksheetEntries& entries, int predictorCount,
                                         int sampleSize, IntervalKind interval,
                                         const std::vector<std::string>& notes,
                                         UserMessages& messages) {
    SummaryStatistics stats;
    stats.PredictorCount = predictorCount;
    stats.SampleSize = sampleSize;
    stats.Interval = interval;
    const int m = predictorCount + 1;
    for (int i = 1; i <= m; ++i) {
        // The record counts variables from 1 and the grid counts rows from 0, so variable 1 comes
        // from row 0.
        const GridRow row = entries.RowOrEmpty(i - 1);
        stats.VariableNames.push_back(PadRight(row.Name, 13));
        stats.Means(i) = ParseNumber(row.Mean, messages);
        stats.SDs(i) = ParseNumber(row.SD, messages);
        stats.CaseScores(i) = ParseNumber(row.CaseScore, messages);
    }
    stats.Correlations = WidenMatrix(entries.Matrix, m);
    stats.Notes = notes;
    return stats;
}
