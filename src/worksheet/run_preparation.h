#pragma once

// The preparation of an analysis, shared by both front ends: the checks
// of the entries in their fixed order, the acceptance of the correlation
// matrix and the building of the analysis record. Each number is parsed
// once, by the check that accepts it, and the record is built from those
// values. A stage that fails has shown its message and says through
// Fault() which entry failed: the desktop program moves the focus there,
// the command line names the line of the file that holds it.
//
// The desktop program runs the stages one by one, with its correlation
// matrix form between the checks and the record; the command line, whose
// matrix comes from the file, runs them in one step (Prepare).

#include <optional>
#include <string>
#include <vector>

#include "analysis_types.h"
#include "control_data_preparation.h"
#include "user_messages.h"
#include "worksheet_entries.h"

class RunPreparation : public ControlDataPreparation<EntryField, FieldLabels, true> {
public:
    explicit RunPreparation(FieldLabels labels = {},
                            CaseScoreUse caseScores = CaseScoreUse::Checked);

    // Stage 1, the entries, in this order; stops at the first failure:
    //   1. k: ParseFieldValue of its text (or the number the saved file's
    //      reader read for it, as it is), then CheckPredictorCount;
    //   2. N: the same with CheckSampleSize; an N beyond what the record
    //      holds (above 2147483647) is refused as well;
    //   3. k <= N - 2, else the error " With a control sample size of %2d,
    //      the maximum number of predictor vriables is %2d " with N and
    //      N - 2, at the k box;
    //   4. the grid column by column (Mean, SD, Case's Score) and within a
    //      column rows 0 to k, each cell with ParseFieldValue under the
    //      label VarNo followed directly by the row's number (1 to k + 1);
    //      SD cells also with CheckSDPositive under the label SD.
    // Rows missing from entries.Grid count as empty cells; names are not
    // checked. True when every check passed.
    bool CheckEntries(const WorksheetEntries& entries, UserMessages& messages);

    // Stage 2, AcceptMatrix for a matrix read from the saved file, works on
    // the (k + 1) x (k + 1) block; Fault(), PredictorCount() and
    // SampleSize() come with it from ControlDataPreparation.

    // Stage 3, after CheckEntries passed: the record. Names are the grid's
    // names padded to 13 characters (PadRight); means, SDs and case scores
    // are the values the checks accepted; Correlations is the
    // (k + 1) x (k + 1) block of matrix widened to 80 bits, which must be
    // full and symmetric (as after an accepted matrix entry or
    // AcceptMatrix); notes are the lines of the user's notes.
    SummaryStatistics BuildStatistics(const DoubleMatrix& matrix, IntervalKind interval,
                                      const std::vector<std::string>& notes) const;

    // The three stages in one step, with entries.Matrix as the matrix. The
    // record, or nothing after the first failure.
    std::optional<SummaryStatistics> Prepare(const WorksheetEntries& entries, IntervalKind interval,
                                             const std::vector<std::string>& notes,
                                             UserMessages& messages);

private:
    tVector means_;
    tVector sds_;
    tVector scores_;
};
