/*
 * Tests the typed entries of a published equation and turns entries that passed into a numeric
 * record. CheckEquationEntries works on the texts and hands back only k, N and the kind of
 * accuracy, or the place where it stopped. BuildPublishedEquation takes that result and parses the
 * texts a second time, so it must be given the same, unchanged entries after a check that passed.
 * InputError is read straight after a ParseFieldValue call, before the parsed value is used.
 */
#include "equation_checks.h"

#include <cstdio>
#include <limits>

#include "input_rules.h"
#include "number_format.h"

namespace {

// N is compared with this limit while still a double, because converting a double beyond the range
// of int is undefined behaviour. With a 32-bit int the limit is 2147483647, which a double holds
// exactly, so that very N still passes.
constexpr double kLargestSampleSize = std::numeric_limits<int>::max();
constexpr char kCR = '\r';

EquationCheckResult StopAt(EquationCheckStop stop, int column = 0, int row = 0) {
    EquationCheckResult result;
    result.Stop = stop;
    result.Column = column;
    result.Row = row;
    return result;
}

// "INPUT ERROR" CR "(  label  x  )" CR sentence, x as "%3.3f": the range
// checks' message.
std::string RangeMessage(const std::string& label, double value, const char* sentence) {
    // A value of -1.5 appears as "-1.500" between the label and the closing bracket.
    return std::string("INPUT ERROR") + kCR + "(  " + label + "  " + FormatFixed(value, 3) + "  )" +
           kCR + sentence;
}

}  // namespace

EquationCheckResult CheckEquationEntries(const EquationEntries& entries, UserMessages& messages,
                                         const EquationFieldLabels& labels) {
    // 1. The number of predictors.
    const double kValue =
        ParseFieldValue(entries.PredictorCountText, labels.PredictorCount, messages);
    // InputError comes first in the condition, so the range check does not run on the value of a
    // text the parser refused.
    if (InputError || !CheckPredictorCount(labels.PredictorCount, kValue, messages))
        return StopAt(EquationCheckStop::PredictorCountBox);
    const int k = static_cast<int>(kValue);

    // 2. The sample size.
    const double nValue = ParseFieldValue(entries.SampleSizeText, labels.SampleSize, messages);
    if (InputError || !CheckSampleSize(labels.SampleSize, nValue, messages))
        return StopAt(EquationCheckStop::SampleSizeBox);
    if (nValue > kLargestSampleSize) {
        messages.ShowWarning(std::string("INPUT ERROR") + kCR + "(  " + labels.SampleSize + "  " +
                             entries.SampleSizeText + "  )" + kCR +
                             "The value for sample size is too large.");
        return StopAt(EquationCheckStop::SampleSizeBox);
    }
    const int n = static_cast<int>(nValue);

    // 3. k against N: the residual needs at least one degree of freedom.
    if (!(n - 1 > k)) {
        // With N = 7 and k = 5, 6 > 5 holds and the check goes on; with N = 6, 5 > 5 fails and the
        // message names 4 as the largest k. The focus goes to k, although a larger N would also
        // cure it.
        char text[160];
        std::snprintf(text, sizeof text,
                      " With a control sample size of %2d, the maximum number of predictor "
                      "vriables is %2d ",
                      n, n - 2);
        messages.ShowError(text);
        return StopAt(EquationCheckStop::PredictorCountBox);
    }

    // 4. The intercept.
    ParseFieldValue(entries.InterceptText, labels.Intercept, messages);
    // The intercept has no range to keep, so its value is dropped here and read again when the
    // record is built.
    if (InputError) return StopAt(EquationCheckStop::InterceptBox);

    // 5. The accuracy: the standard error of estimate or R squared.
    const bool hasStandardError = !entries.StandardErrorText.empty();
    // Only a text of no characters counts as not entered; one holding blanks goes on to the
    // parser.
    const bool hasRSquared = !entries.RSquaredText.empty();
    if (!hasStandardError && !hasRSquared) {
        messages.ShowWarning(std::string("INPUT ERROR") + kCR + kCR + "(  " + labels.StandardError +
                             "  )" + kCR + kCR + kAccuracyMissingSentence);
        return StopAt(EquationCheckStop::StandardErrorBox);
    }
    if (hasStandardError && hasRSquared) {
        messages.ShowWarning(std::string("INPUT ERROR") + kCR + "(  " + labels.RSquared + "  " +
                             entries.RSquaredText + "  )" + kCR + kCR + kAccuracyTwiceSentence);
        return StopAt(EquationCheckStop::RSquaredBox);
    }
    if (hasStandardError) {
        const double se =
            ParseFieldValue(entries.StandardErrorText, labels.StandardError, messages);
        if (InputError) return StopAt(EquationCheckStop::StandardErrorBox);
        // Written as a negated comparison so that a NaN, for which each comparison is false, is
        // refused along with 0 and negative values.
        if (!(se > 0)) {
            messages.ShowWarning(
                RangeMessage(labels.StandardError, se, kStandardErrorRangeSentence));
            return StopAt(EquationCheckStop::StandardErrorBox);
        }
    } else {
        const double r2 = ParseFieldValue(entries.RSquaredText, labels.RSquared, messages);
        if (InputError) return StopAt(EquationCheckStop::RSquaredBox);
        // R squared of 0 passes and 1 does not: at 1 no residual variance would be left. A NaN
        // fails here too.
        if (!(r2 >= 0 && r2 < 1)) {
            messages.ShowWarning(RangeMessage(labels.RSquared, r2, kRSquaredRangeSentence));
            return StopAt(EquationCheckStop::RSquaredBox);
        }
    }

    // 6. The grid, column by column; the criterion's row has only an SD
    //    (needed with R squared) and a case's score.
    for (int column = kEquationCoefficientColumn; column <= kEquationCaseScoreColumn; ++column) {
        // Rows run inside columns, so a fault in any coefficient is met before one in a mean. With
        // k = 2 the (column, row) order is (2,1), (2,2), (3,1), (3,2), (4,0), (4,1), (4,2), (5,0),
        // (5,1), (5,2).
        for (int row = 0; row <= k; ++row) {
            // RowOrEmpty returns a row by value; this local copy keeps the reference in text valid
            // until the end of the loop body.
            const EquationRow cells = entries.RowOrEmpty(row);
            const std::string& text = cells.Cell(column);
            if (row == 0) {
                if (column == kEquationCoefficientColumn || column == kEquationMeanColumn) continue;
                // With s_e entered the criterion's SD is optional, but one that was typed is still
                // checked.
                if (column == kEquationSDColumn && !hasRSquared && text.empty()) continue;
            }
            // The number counts the criterion as variable 1, so predictor 3 is named with the
            // number 4, while the result's Row stays 3.
            const std::string label = labels.VarNo + std::to_string(row + 1);
            const double v = ParseFieldValue(text, label, messages);
            if (InputError) return StopAt(EquationCheckStop::GridCell, column, row);
            if (column == kEquationSDColumn && !CheckSDPositive(labels.SD, v, messages))
                return StopAt(EquationCheckStop::GridCell, column, row);
        }
    }

    EquationCheckResult result;
    result.PredictorCount = k;
    result.SampleSize = n;
    result.Accuracy = hasStandardError ? EquationAccuracy::StandardErrorOfEstimate
                                       : EquationAccuracy::RSquaredAndCriterionSD;
    return result;
}

// Nothing is checked again here: k from the result bounds the loop and the matrix block, and its
// Accuracy decides which of the two accuracy texts is parsed.
PublishedEquation BuildPublishedEquation(const EquationEntries& entries,
                                         const EquationCheckResult& check, IntervalKind interval,
                                         const std::vector<std::string>& notes,
                                         UserMessages& messages) {
    const int k = check.PredictorCount;
    PublishedEquation equation;
    equation.PredictorCount = k;
    equation.SampleSize = check.SampleSize;
    equation.Interval = interval;
    equation.Accuracy = check.Accuracy;
    equation.Intercept = ParseNumber(entries.InterceptText, messages);
    if (check.Accuracy == EquationAccuracy::StandardErrorOfEstimate)
        equation.StandardErrorOfEstimate = ParseNumber(entries.StandardErrorText, messages);
    else
        equation.RSquared = ParseNumber(entries.RSquaredText, messages);

    const EquationRow criterion = entries.RowOrEmpty(0);
    // The criterion's name is pushed first, so predictor i stands at index i and the list has k +
    // 1 names.
    equation.VariableNames.push_back(PadRight(criterion.Name, 13));
    if (!criterion.SD.empty()) equation.CriterionSD = ParseNumber(criterion.SD, messages);
    // Scores are shifted by one against the other predictor arrays: element 1 is the criterion's,
    // and predictor i has its score at i + 1 but its coefficient, mean and SD at i.
    equation.CaseScores(1) = ParseNumber(criterion.CaseScore, messages);
    for (int i = 1; i <= k; ++i) {
        const EquationRow row = entries.RowOrEmpty(i);
        equation.VariableNames.push_back(PadRight(row.Name, 13));
        equation.Coefficients(i) = ParseNumber(row.Coefficient, messages);
        equation.PredictorMeans(i) = ParseNumber(row.Mean, messages);
        equation.PredictorSDs(i) = ParseNumber(row.SD, messages);
        equation.CaseScores(i + 1) = ParseNumber(row.CaseScore, messages);
    }
    equation.PredictorCorrelations = WidenMatrix(entries.Matrix, k);
    // A single predictor has no correlation to enter, so the 1 is set whatever the matrix cell
    // holds.
    if (k == 1) equation.PredictorCorrelations(1, 1) = 1;
    equation.Notes = notes;
    return equation;
}
