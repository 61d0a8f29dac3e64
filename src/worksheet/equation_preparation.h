#pragma once

// The preparation of an analysis against a published regression equation,
// in the manner of the preparation of a run from summary statistics: the
// checks of the entries in their fixed order, with the same parsers, range
// checks and message style; the acceptance of the predictors' correlation
// matrix; and the building of the equation record from the values the
// checks accepted. A stage that fails has shown its message and says
// through Fault() which entry failed: the desktop program moves the focus
// there, the command line names the line of the file that holds it.

#include <optional>
#include <string>
#include <vector>

#include "control_data_preparation.h"
#include "equation_entries.h"
#include "published_equation.h"
#include "user_messages.h"
#include "worksheet_texts.h"

// An entry of the equation's worksheet at which a check can stop: one of
// the boxes, a grid cell (Column 2 to 5, Row from 0 for the criterion), or
// a cell of the correlation matrix form (Row and Column from 1, Column <=
// Row; the cell shows matrix element (Column, Row)).
enum class EquationField {
    None,
    PredictorCountBox,  // k unreadable or out of range, or k > N - 2
    SampleSizeBox,
    InterceptBox,
    StandardErrorBox,  // s_e unreadable or not above 0, or neither s_e nor R^2 entered
    RSquaredBox,       // R^2 unreadable or out of range, or both s_e and R^2 entered
    GridCell,
    MatrixCell,
};

using EquationLocation = FieldLocation<EquationField>;

// The captions that name the fields in messages: those of summary
// statistics, with the equation's own N caption, and the equation's boxes.
struct EquationFieldLabels : FieldLabels {
    EquationFieldLabels() { SampleSize = kEquationSampleSizeLabel; }

    std::string Intercept = kInterceptLabel;
    std::string StandardError = kStandardErrorLabel;
    std::string RSquared = kRSquaredLabel;
};

class EquationPreparation
    : public ControlDataPreparation<EquationField, EquationFieldLabels, false> {
public:
    explicit EquationPreparation(EquationFieldLabels labels = {},
                                 CaseScoreUse caseScores = CaseScoreUse::Checked);

    // Stage 1, the entries, in this order; stops at the first failure:
    //   1. k: ParseFieldValue, then CheckPredictorCount;
    //   2. N: ParseFieldValue, then CheckSampleSize, and no larger than
    //      the record holds (2147483647);
    //   3. k <= N - 2, with the run checks' error message, at the k box;
    //   4. the intercept: ParseFieldValue;
    //   5. the accuracy: exactly one of s_e and R^2 must be entered (an
    //      empty text is not entered); s_e with ParseFieldValue and above
    //      0, R^2 with ParseFieldValue and from 0 to below 1;
    //   6. the grid column by column: Beta and Mean for rows 1 to k, SD
    //      for rows 0 to k (row 0, the criterion's SD, only when R^2 is
    //      entered or the cell is not empty), Case's Score for rows 0 to k
    //      (not with CaseScoreUse::Ignored, when the scores count as 0).
    //      Each cell with ParseFieldValue under the label VarNo followed
    //      directly by the row's number (1 to k + 1); SD cells also with
    //      CheckSDPositive under the label SD.
    // Rows missing from entries.Grid count as empty cells; names, and the
    // criterion's coefficient and mean cells, are not checked. True when
    // every check passed.
    bool CheckEntries(const EquationEntries& entries, UserMessages& messages);

    // Stage 2, AcceptMatrix for a matrix read from the equation file, works
    // on the predictors' k x k block (one predictor has no correlations to
    // check); Fault(), PredictorCount() and SampleSize() come with it from
    // ControlDataPreparation.

    // Stage 3, after CheckEntries passed: the record, from the values the
    // checks accepted. Names are padded to 13 characters (PadRight); the
    // criterion's SD is 0 when its cell is empty; PredictorCorrelations is
    // the k x k block of matrix widened to 80 bits (1 for k = 1), which
    // must be full and symmetric for k >= 2 (as after an accepted matrix
    // entry or AcceptMatrix).
    PublishedEquation BuildEquation(const DoubleMatrix& matrix, IntervalKind interval,
                                    const std::vector<std::string>& notes) const;

    // The three stages in one step, with entries.Matrix as the matrix. The
    // record, or nothing after the first failure.
    std::optional<PublishedEquation> Prepare(const EquationEntries& entries, IntervalKind interval,
                                             const std::vector<std::string>& notes,
                                             UserMessages& messages);

    // The kind of accuracy once CheckEntries has passed.
    EquationAccuracy Accuracy() const { return accuracy_; }

private:
    EquationAccuracy accuracy_ = EquationAccuracy::StandardErrorOfEstimate;
    Extended intercept_ = 0;
    Extended standardError_ = 0;
    Extended rSquared_ = 0;
    Extended criterionSD_ = 0;
    tVector coefficients_;
    tVector means_;
    tVector sds_;
    tVector scores_;  // criterion first
};
