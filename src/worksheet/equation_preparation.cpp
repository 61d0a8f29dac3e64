/*
 * Checks the entries of a published equation once, keeps the parsed numbers in members, and builds
 * the equation record from them without parsing again. CheckEntries must succeed before
 * BuildEquation, which calls RequireChecked first; the correlation matrix is passed in separately
 * at that point. Prepare joins both steps for callers that have everything at hand. The size
 * checks, the handling of stops and the kept k and N come from ControlDataPreparation.
 */
#include "equation_preparation.h"

#include <utility>

#include "input_rules.h"

namespace {

constexpr char kCR = '\r';

}  // namespace

EquationPreparation::EquationPreparation(EquationFieldLabels labels, CaseScoreUse caseScores)
    : ControlDataPreparation(std::move(labels), caseScores) {}

// Members are overwritten as the checks proceed, so after a failure they may mix new and old
// values; Pass is reached only when each check has succeeded.
bool EquationPreparation::CheckEntries(const EquationEntries& entries, UserMessages& messages) {
    // 1. to 3. k, N, and k against N, as for summary statistics.
    const std::optional<PredictorsAndSample> sizes = CheckSizes(
        std::nullopt, entries.PredictorCountText, std::nullopt, entries.SampleSizeText, messages);
    if (!sizes) return false;
    const int k = sizes->K;

    // 4. The intercept.
    intercept_ = ParseFieldValue(entries.InterceptText, labels_.Intercept, messages);
    if (InputError) return Stop(EquationField::InterceptBox);

    // 5. The accuracy: the standard error of estimate or R squared.
    //    A box or line of only blanks holds neither.
    const auto given = [](const std::string& text) {
        return text.find_first_not_of(" \t") != std::string::npos;
    };
    // A text of blanks and tabs counts as not entered, so s_e typed beside an R squared of one
    // blank is accepted as s_e alone; "0" counts as entered and goes on to the range check.
    const bool hasStandardError = given(entries.StandardErrorText);
    const bool hasRSquared = given(entries.RSquaredText);
    if (!hasStandardError && !hasRSquared) {
        messages.ShowWarning(std::string("INPUT ERROR") + kCR + kCR + "(  " +
                             labels_.StandardError + "  )" + kCR + kCR + kAccuracyMissingSentence);
        return Stop(EquationField::StandardErrorBox);
    }
    if (hasStandardError && hasRSquared) {
        messages.ShowWarning(std::string("INPUT ERROR") + kCR + "(  " + labels_.RSquared + "  " +
                             entries.RSquaredText + "  )" + kCR + kCR + kAccuracyTwiceSentence);
        return Stop(EquationField::RSquaredBox);
    }
    // Both are cleared because only one is set below. Without this, a check with s_e = 4.2
    // followed by one with R squared = 0.5 would leave 4.2 in the record.
    standardError_ = 0;
    rSquared_ = 0;
    if (hasStandardError) {
        const double se =
            ParseFieldValue(entries.StandardErrorText, labels_.StandardError, messages);
        if (InputError) return Stop(EquationField::StandardErrorBox);
        // The negated form also refuses a NaN.
        if (!(se > 0)) {
            messages.ShowWarning(
                RangeMessage(labels_.StandardError, se, kStandardErrorRangeSentence));
            return Stop(EquationField::StandardErrorBox);
        }
        standardError_ = se;
    } else {
        const double r2 = ParseFieldValue(entries.RSquaredText, labels_.RSquared, messages);
        if (InputError) return Stop(EquationField::RSquaredBox);
        if (!(r2 >= 0 && r2 < 1)) {
            messages.ShowWarning(RangeMessage(labels_.RSquared, r2, kRSquaredRangeSentence));
            return Stop(EquationField::RSquaredBox);
        }
        rSquared_ = r2;
    }

    // 6. The grid, column by column; the criterion's row has only an SD
    //    (needed with R squared) and a case's score. Each value is kept
    //    for the record.
    coefficients_ = {};
    // Emptied on each run: after a check with k = 5, one with k = 2 would otherwise keep the
    // values of predictors 3 to 5. The criterion's SD needs it as well, since its empty cell may
    // be skipped.
    means_ = {};
    sds_ = {};
    scores_ = {};
    criterionSD_ = 0;
    // When case's scores are not to be checked the loop ends at the SD column, and scores_ stays
    // as cleared above.
    const int lastColumn =
        caseScores_ == CaseScoreUse::Checked ? kEquationCaseScoreColumn : kEquationSDColumn;
    for (int column = kEquationCoefficientColumn; column <= lastColumn; ++column) {
        for (int row = 0; row <= k; ++row) {
            const EquationRow cells = entries.RowOrEmpty(row);
            const std::string& text = cells.Cell(column);
            if (row == 0) {
                if (column == kEquationCoefficientColumn || column == kEquationMeanColumn) continue;
                if (column == kEquationSDColumn && !hasRSquared && text.empty()) continue;
            }
            // The fourth argument is true for the SD column alone, the one whose values must also
            // be above 0.
            const std::optional<double> value =
                CellValue(text, column, row, column == kEquationSDColumn, messages);
            if (!value) return false;
            const double v = *value;
            switch (column) {
                case kEquationCoefficientColumn:
                    coefficients_(row) = v;
                    break;
                case kEquationMeanColumn:
                    means_(row) = v;
                    break;
                case kEquationSDColumn:
                    // The criterion's SD has a member of its own, so sds_ is filled from element
                    // 1, like coefficients_ and means_.
                    if (row == 0)
                        criterionSD_ = v;
                    else
                        sds_(row) = v;
                    break;
                default:
                    // Shifted by one because element 1 is the criterion's score; predictor 2 has
                    // its score in element 3.
                    scores_(row + 1) = v;
                    break;
            }
        }
    }

    accuracy_ = hasStandardError ? EquationAccuracy::StandardErrorOfEstimate
                                 : EquationAccuracy::RSquaredAndCriterionSD;
    return Pass(*sizes, entries);
}

PublishedEquation EquationPreparation::BuildEquation(const DoubleMatrix& matrix,
                                                     IntervalKind interval,
                                                     const std::vector<std::string>& notes) const {
    // Stands before any kept value is read, since those values mean something only after a
    // completed check.
    RequireChecked();
    const int k = PredictorCount();
    PublishedEquation equation;
    equation.PredictorCount = k;
    equation.SampleSize = SampleSize();
    equation.Interval = interval;
    equation.VariableNames = names_;
    equation.Intercept = intercept_;
    equation.Coefficients = coefficients_;
    equation.Accuracy = accuracy_;
    // Both are copied without a choice: the one not entered is 0 from the check, and Accuracy
    // tells which one counts.
    equation.StandardErrorOfEstimate = standardError_;
    equation.RSquared = rSquared_;
    equation.CriterionSD = criterionSD_;
    equation.PredictorMeans = means_;
    equation.PredictorSDs = sds_;
    equation.PredictorCorrelations = WidenMatrix(matrix, k);
    // Set regardless of the matrix passed in, because one predictor correlates with itself only.
    if (k == 1) equation.PredictorCorrelations(1, 1) = 1;
    equation.CaseScores = scores_;
    equation.Notes = notes;
    return equation;
}

std::optional<PublishedEquation> EquationPreparation::Prepare(const EquationEntries& entries,
                                                              IntervalKind interval,
                                                              const std::vector<std::string>& notes,
                                                              UserMessages& messages) {
    // InOneStep hands the matrix to this callback. The callback holds interval and notes by
    // reference, so it must not be kept beyond this call.
    return InOneStep(*this, entries, messages, [&](const DoubleMatrix& matrix) {
        return BuildEquation(matrix, interval, notes);
    });
}
