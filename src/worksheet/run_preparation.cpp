#include "run_preparation.h"

#include <cstdio>
#include <limits>
#include <stdexcept>
#include <utility>

#include "decimal_text.h"
#include "input_rules.h"
#include "matrix_values.h"

namespace {

// The largest N that the analysis record can hold.
constexpr double kLargestSampleSize = std::numeric_limits<int>::max();

// The value of a box: the number the saved file's reader read, taken as
// it is, or the box's text through ParseFieldValue (nothing after a
// fault, whose message has then been shown).
std::optional<double> BoxValue(const std::optional<double>& read, const std::string& text,
                               const std::string& label, UserMessages& messages) {
    if (read) return *read;
    const double value = ParseFieldValue(text, label, messages);
    if (InputError) return std::nullopt;
    return value;
}

}  // namespace

PredictorsAndSample CheckPredictorsAndSample(const std::optional<double>& kRead,
                                             const std::string& kText, const std::string& kLabel,
                                             const std::optional<double>& nRead,
                                             const std::string& nText, const std::string& nLabel,
                                             UserMessages& messages) {
    using Fault = PredictorsAndSample::Fault;
    PredictorsAndSample result;
    // 1. The number of predictors.
    const std::optional<double> kValue = BoxValue(kRead, kText, kLabel, messages);
    if (!kValue || !CheckPredictorCount(kLabel, *kValue, messages)) {
        result.Failed = Fault::PredictorCount;
        return result;
    }
    result.K = static_cast<int>(*kValue);

    // 2. The sample size.
    const std::optional<double> nValue = BoxValue(nRead, nText, nLabel, messages);
    if (!nValue || !CheckSampleSize(nLabel, *nValue, messages)) {
        result.Failed = Fault::SampleSize;
        return result;
    }
    if (*nValue > kLargestSampleSize) {
        // The record keeps N as an int. A number read from a file can be
        // this large, and so can a long text pasted into the N box with the
        // mouse (the box is cut to six characters only when a key is let go).
        messages.ShowWarning(std::string("INPUT ERROR") + '\r' + "(  " + nLabel + "  " +
                             FormatFixed(*nValue, 3) + "  )" + '\r' +
                             "The value for sample size is too large.");
        result.Failed = Fault::SampleSize;
        return result;
    }
    result.N = static_cast<int>(*nValue);

    // 3. k against N: the residual needs at least one degree of freedom.
    if (!(result.N - 1 > result.K)) {
        char text[160];
        std::snprintf(text, sizeof text,
                      " With a control sample size of %2d, the maximum number of predictor "
                      "vriables is %2d ",
                      result.N, result.N - 2);
        messages.ShowError(text);
        result.Failed = Fault::PredictorCount;
    }
    return result;
}

RunPreparation::RunPreparation(FieldLabels labels, CaseScoreUse caseScores)
    : labels_(std::move(labels)), caseScores_(caseScores) {}

bool RunPreparation::Stop(EntryField field, int column, int row) {
    fault_ = {field, column, row};
    return false;
}

bool RunPreparation::CheckEntries(const WorksheetEntries& entries, UserMessages& messages) {
    checked_ = false;
    fault_ = {};

    // 1. to 3. k, N, and k against N.
    const PredictorsAndSample sizes = CheckPredictorsAndSample(
        entries.PredictorCountRead, entries.PredictorCountText, labels_.PredictorCount,
        entries.SampleSizeRead, entries.SampleSizeText, labels_.SampleSize, messages);
    if (sizes.Failed == PredictorsAndSample::Fault::PredictorCount)
        return Stop(EntryField::PredictorCountBox);
    if (sizes.Failed == PredictorsAndSample::Fault::SampleSize)
        return Stop(EntryField::SampleSizeBox);
    const int k = sizes.K;
    const int n = sizes.N;

    // 4. The grid, column by column: every mean before any SD, every SD
    //    before any case score. Each value is kept for the record.
    means_ = {};
    sds_ = {};
    scores_ = {};
    tVector* const values[] = {&means_, &sds_, &scores_};
    const int lastColumn = caseScores_ == CaseScoreUse::Checked ? 4 : 3;
    for (int column = 2; column <= lastColumn; ++column) {
        tVector& kept = *values[column - 2];
        for (int row = 0; row <= k; ++row) {
            const std::string label = labels_.VarNo + std::to_string(row + 1);
            const double v = ParseFieldValue(entries.RowOrEmpty(row).Cell(column), label, messages);
            if (InputError) return Stop(EntryField::GridCell, column, row);
            if (column == 3 && !CheckSDPositive(labels_.SD, v, messages))
                return Stop(EntryField::GridCell, column, row);
            kept(row + 1) = v;
        }
    }

    names_.clear();
    for (int row = 0; row <= k; ++row) names_.push_back(PadRight(entries.RowOrEmpty(row).Name, 13));
    k_ = k;
    n_ = n;
    checked_ = true;
    return true;
}

bool RunPreparation::AcceptMatrix(DoubleMatrix& matrix, UserMessages& messages) {
    if (!checked_) throw std::logic_error("the entries must pass their checks first");
    const MatrixCheckResult result = AcceptMatrixValues(matrix, k_ + 1, messages);
    if (!result.Passed) return Stop(EntryField::MatrixCell, result.Column, result.Row);
    return true;
}

SummaryStatistics RunPreparation::BuildStatistics(const DoubleMatrix& matrix, IntervalKind interval,
                                                  const std::vector<std::string>& notes) const {
    if (!checked_) throw std::logic_error("the entries must pass their checks first");
    SummaryStatistics stats;
    stats.PredictorCount = k_;
    stats.SampleSize = n_;
    stats.Interval = interval;
    stats.VariableNames = names_;
    stats.Means = means_;
    stats.SDs = sds_;
    stats.CaseScores = scores_;
    stats.Correlations = WidenMatrix(matrix, k_ + 1);
    stats.Notes = notes;
    return stats;
}

std::optional<SummaryStatistics> RunPreparation::Prepare(const WorksheetEntries& entries,
                                                         IntervalKind interval,
                                                         const std::vector<std::string>& notes,
                                                         UserMessages& messages) {
    if (!CheckEntries(entries, messages)) return std::nullopt;
    DoubleMatrix matrix = entries.Matrix;
    if (!AcceptMatrix(matrix, messages)) return std::nullopt;
    return BuildStatistics(matrix, interval, notes);
}
