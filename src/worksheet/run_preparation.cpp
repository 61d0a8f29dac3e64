/*
 * Fills three vectors while checking the grid and later copies them into the record, so the texts
 * are not parsed again. CheckEntries must pass before BuildStatistics is called, and each new
 * check replaces the kept values. Prepare joins the stages by giving InOneStep a callback that
 * builds the record from the matrix it receives.
 */
#include "run_preparation.h"

#include <utility>

RunPreparation::RunPreparation(FieldLabels labels, CaseScoreUse caseScores)
    : ControlDataPreparation(std::move(labels), caseScores) {}

bool RunPreparation::CheckEntries(const WorksheetEntries& entries, UserMessages& messages) {
    // 1. to 3. k, N, and k against N.
    const std::optional<PredictorsAndSample> sizes =
        CheckSizes(entries.PredictorCountRead, entries.PredictorCountText, entries.SampleSizeRead,
                   entries.SampleSizeText, messages);
    if (!sizes) return false;
    const int k = sizes->K;

    // 4. The grid, column by column: every mean before any SD, every SD
    //    before any case score. Each value is kept for the record.
    means_ = {};
    sds_ = {};
    scores_ = {};
    // Indexed by column - 2, so the order must follow grid columns 2, 3 and 4.
    tVector* const values[] = {&means_, &sds_, &scores_};
    // When case scores are not checked, column 4 is not read and scores_ stays as just reset.
    const int lastColumn = caseScores_ == CaseScoreUse::Checked ? 4 : 3;
    for (int column = 2; column <= lastColumn; ++column) {
        tVector& kept = *values[column - 2];
        for (int row = 0; row <= k; ++row) {
            const std::optional<double> v =
                CellValue(entries.RowOrEmpty(row).Cell(column), column, row, column == 3, messages);
            if (!v) return false;
            kept(row + 1) = *v;
        }
    }
    // Reached only when every cell was accepted; an earlier return can leave the vectors partly
    // filled.
    return Pass(*sizes, entries);
}

SummaryStatistics RunPreparation::BuildStatistics(const DoubleMatrix& matrix, IntervalKind interval,
                                                  const std::vector<std::string>& notes) const {
    // Guards against building a record from values that were never accepted.
    RequireChecked();
    SummaryStatistics stats;
    stats.PredictorCount = PredictorCount();
    stats.SampleSize = SampleSize();
    stats.Interval = interval;
    stats.VariableNames = names_;
    stats.Means = means_;
    stats.SDs = sds_;
    stats.CaseScores = scores_;
    stats.Correlations = WidenMatrix(matrix, MatrixVariables());
    stats.Notes = notes;
    return stats;
}

std::optional<SummaryStatistics> RunPreparation::Prepare(const WorksheetEntries& entries,
                                                         IntervalKind interval,
                                                         const std::vector<std::string>& notes,
                                                         UserMessages& messages) {
    return InOneStep(*this, entries, messages, [&](const DoubleMatrix& matrix) {
        return BuildStatistics(matrix, interval, notes);
    });
}
