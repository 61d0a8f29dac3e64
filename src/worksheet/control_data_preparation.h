#pragma once

// What the preparations of an analysis share over both kinds of control
// data (summary statistics, a published equation): the captions of the
// fields both kinds have, the check of k, N and k against N, and the
// bookkeeping of the stages: where a check stopped, k and N once the
// entries passed, the variables' names, the grid cells' parse, and the
// acceptance of a correlation matrix read from a file. Each kind's
// preparation (RunPreparation, EquationPreparation) adds its own entries'
// checks and builds its own record.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "field_location.h"
#include "input_rules.h"
#include "matrix_values.h"
#include "user_messages.h"
#include "worksheet_entries.h"
#include "worksheet_texts.h"

// The captions that name the fields in messages; a published equation's
// page has more of them (EquationFieldLabels).
struct FieldLabels {
    std::string PredictorCount = kPredictorCountLabel;  // Label1
    std::string SampleSize = kSampleSizeLabel;          // Label2
    std::string VarNo = kVarNoLabel;                    // lblItems
    std::string SD = kSDLabel;                          // lblCol3
};

// Whether the case's scores take part. The command line's cases command
// takes its scores from a table of cases, so it neither checks nor uses
// the entries' own (they count as 0).
enum class CaseScoreUse { Checked, Ignored };

// Checks 1 to 3 of a run, the same for both kinds of control data: k
// (the number read, or its text through ParseFieldValue, then
// CheckPredictorCount), N (the same with CheckSampleSize, and no larger
// than the record holds), and k against N (k <= N - 2, with its own error
// message). The first failure has shown its message.
struct PredictorsAndSample {
    enum class Fault { None, PredictorCount, SampleSize };
    Fault Failed = Fault::None;
    int K = 0;
    int N = 0;
};
PredictorsAndSample CheckPredictorsAndSample(const std::optional<double>& kRead,
                                             const std::string& kText, const std::string& kLabel,
                                             const std::optional<double>& nRead,
                                             const std::string& nText, const std::string& nLabel,
                                             UserMessages& messages);

// The stages' common part. FieldKind: the kind's fields (with None,
// PredictorCountBox, SampleSizeBox, GridCell and MatrixCell); LabelsOfKind: its
// captions (FieldLabels or an extension of it); kCriterionInMatrix: whether
// the correlation matrix holds the criterion as variable 1 besides the k
// predictors.
template <class FieldKind, class LabelsOfKind, bool kCriterionInMatrix>
class ControlDataPreparation {
public:
    using Labels = LabelsOfKind;
    using Location = FieldLocation<FieldKind>;

    // Stage 2, for a matrix that is numbers already (read from a file):
    // AcceptMatrixValues on the block of the matrix form's variables,
    // which mirrors the triangle into a full symmetric matrix; a single
    // variable has no correlations to check. False, with the failing
    // matrix form cell as the fault, when a value is out of range.
    bool AcceptMatrix(DoubleMatrix& matrix, UserMessages& messages) {
        RequireChecked();
        fault_ = {};
        const int variables = MatrixVariables();
        if (variables < 2) return true;
        const MatrixCheckResult result = AcceptMatrixValues(matrix, variables, messages);
        if (!result.Passed) return Stop(FieldKind::MatrixCell, result.Column, result.Row);
        return true;
    }

    // Where the last stage stopped; a location of None while all passed.
    const Location& Fault() const { return fault_; }
    // True once CheckEntries has passed.
    bool Checked() const { return checked_; }
    // k and N once CheckEntries has passed.
    int PredictorCount() const { return k_; }
    int SampleSize() const { return n_; }
    // The variables of the correlation matrix form: k + 1 with the
    // criterion, k without.
    int MatrixVariables() const { return MatrixVariablesFor(k_); }
    static constexpr int MatrixVariablesFor(int k) { return k + (kCriterionInMatrix ? 1 : 0); }

protected:
    ControlDataPreparation(Labels labels, CaseScoreUse caseScores)
        : labels_(std::move(labels)), caseScores_(caseScores) {}

    // The start of a check of the entries: an earlier check is forgotten,
    // then checks 1 to 3 run. Nothing after a fault, which is at the k box
    // or the N box.
    std::optional<PredictorsAndSample> CheckSizes(const std::optional<double>& kRead,
                                                  const std::string& kText,
                                                  const std::optional<double>& nRead,
                                                  const std::string& nText,
                                                  UserMessages& messages) {
        checked_ = false;
        fault_ = {};
        const PredictorsAndSample sizes = CheckPredictorsAndSample(
            kRead, kText, labels_.PredictorCount, nRead, nText, labels_.SampleSize, messages);
        if (sizes.Failed == PredictorsAndSample::Fault::PredictorCount) {
            Stop(FieldKind::PredictorCountBox);
            return std::nullopt;
        }
        if (sizes.Failed == PredictorsAndSample::Fault::SampleSize) {
            Stop(FieldKind::SampleSizeBox);
            return std::nullopt;
        }
        return sizes;
    }

    // A grid cell's value: ParseFieldValue under the label VarNo followed
    // directly by the row's number (1 to k + 1), and for an SD cell
    // CheckSDPositive under the label SD. Nothing after a fault, which is
    // at the cell.
    std::optional<double> CellValue(const std::string& text, int column, int row, bool sd,
                                    UserMessages& messages) {
        const std::string label = labels_.VarNo + std::to_string(row + 1);
        const double value = ParseFieldValue(text, label, messages);
        if (InputError || (sd && !CheckSDPositive(labels_.SD, value, messages))) {
            Stop(FieldKind::GridCell, column, row);
            return std::nullopt;
        }
        return value;
    }

    // The end of a check that passed: k, N, and the names of grid rows 0
    // to k padded to 13 characters (PadRight).
    template <class Entries>
    bool Pass(const PredictorsAndSample& sizes, const Entries& entries) {
        names_.clear();
        for (int row = 0; row <= sizes.K; ++row)
            names_.push_back(PadRight(entries.RowOrEmpty(row).Name, 13));
        k_ = sizes.K;
        n_ = sizes.N;
        checked_ = true;
        return true;
    }

    // The three stages in one step, with entries.Matrix as the matrix:
    // self's CheckEntries, AcceptMatrix, then build(matrix) for the record.
    // Nothing after the first failure.
    template <class Self, class Entries, class Build>
    static auto InOneStep(Self& self, const Entries& entries, UserMessages& messages,
                          const Build& build) -> std::optional<decltype(build(entries.Matrix))> {
        if (!self.CheckEntries(entries, messages)) return std::nullopt;
        DoubleMatrix matrix = entries.Matrix;
        if (!self.AcceptMatrix(matrix, messages)) return std::nullopt;
        return build(matrix);
    }

    bool Stop(FieldKind field, int column = 0, int row = 0) {
        fault_ = {field, column, row};
        return false;
    }

    void RequireChecked() const {
        if (!checked_) throw std::logic_error("the entries must pass their checks first");
    }

    Labels labels_;
    CaseScoreUse caseScores_;
    std::vector<std::string> names_;  // padded, criterion first

private:
    Location fault_;
    bool checked_ = false;
    int k_ = 0;
    int n_ = 0;
};
