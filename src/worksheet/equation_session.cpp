#include "equation_session.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "input_rules.h"
#include "silent_messages.h"

namespace {

// The stored correlations after a start: the file's, and where a damaged
// file did not hold one, a missing value (NaN) that the matrix form shows
// empty.
DoubleMatrix CorrelationsRead(const EquationFileLoad& load) {
    if (!load.FileFound) return DoubleMatrix::Identity();
    if (load.DataLoaded) return load.Entries.Matrix;
    DoubleMatrix matrix = DoubleMatrix::Identity();
    const std::size_t read = load.CorrelationTexts.size();
    for (int i = 1; i <= kMatrixSize; ++i) {
        for (int j = 1; j < i; ++j) {
            // r(i, j) is item i(i - 1)/2 + j of the file's triangle.
            const std::size_t item = static_cast<std::size_t>(i * (i - 1) / 2 + j);
            const double value =
                item <= read ? load.Entries.Matrix(i, j) : std::numeric_limits<double>::quiet_NaN();
            matrix(i, j) = matrix(j, i) = value;
        }
    }
    return matrix;
}

}  // namespace

EquationSession::EquationSession(std::filesystem::path dataFile, UserMessages& messages)
    : dataFile_(std::move(dataFile)), messages_(messages) {}

EquationFileLoad EquationSession::Load() {
    EquationFileLoad load = LoadEquationFile(dataFile_, messages_);
    storedMatrix_ = CorrelationsRead(load);
    return load;
}

std::optional<EquationFileLoad> EquationSession::Open(const std::filesystem::path& path) {
    EquationFileLoad load = LoadEquationFile(path, messages_);
    if (!load.FileFound) {
        messages_.ShowError(OpenFileRecord::NoSuchFile(path));
        return std::nullopt;
    }
    // A fault has been reported by the reader.
    if (!load.DataLoaded) return std::nullopt;
    storedMatrix_ = load.Entries.Matrix;
    openFile_.Remember(path, FileContent(load.Entries));
    return load;
}

bool EquationSession::SaveAs(const EquationEntries& entries, const EquationFieldLabels& labels,
                             const PathChoice& choosePath) {
    EquationPreparation run(labels, CaseScoreUse::Ignored);
    const bool passed = run.CheckEntries(entries, messages_);
    saveFault_ = run.Fault();
    if (!passed) return false;
    const std::filesystem::path path = choosePath();
    if (path.empty()) return false;
    EquationEntries saved = entries;
    saved.Matrix = storedMatrix_;
    if (!SaveEquationFile(path, saved, run.PredictorCount(), messages_)) return false;
    openFile_.Remember(path, FileContent(saved));
    return true;
}

void EquationSession::New() {
    openFile_.Forget();
    storedMatrix_ = DoubleMatrix::Identity();
}

std::optional<std::string> EquationSession::FileContent(const EquationEntries& entries) const {
    const std::optional<int> k = ConvertWholeNumber(entries.PredictorCountText);
    if (!k || *k < 0 || *k > kMatrixSize) return std::nullopt;
    EquationEntries saved = entries;
    saved.Matrix = storedMatrix_;
    return EquationFileContent(saved, *k);
}

bool EquationSession::Modified(const EquationEntries& entries) const {
    return openFile_.Differs(FileContent(entries));
}

bool EquationSession::Clear() {
    storedMatrix_ = DoubleMatrix::Identity();
    std::error_code error;
    std::filesystem::remove(dataFile_, error);
    if (!error) return true;
    messages_.ShowError("The saved equation could not be deleted:\r" + dataFile_.string());
    return false;
}

bool EquationSession::Save(const EquationEntries& entries) {
    EquationEntries saved = entries;
    saved.Matrix = storedMatrix_;
    return SaveEquationFile(dataFile_, saved, PredictorCount(), messages_);
}

bool EquationSession::CheckEntries(const EquationEntries& entries,
                                   const EquationFieldLabels& labels) {
    run_.emplace(labels);
    return run_->CheckEntries(entries, messages_);
}

EquationLocation EquationSession::LocateFault(const EquationEntries& entries,
                                              const EquationFieldLabels& labels) {
    SilentMessages unshown;
    EquationPreparation run(labels);
    run.CheckEntries(entries, unshown);
    return run.Fault();
}

const EquationLocation& EquationSession::Fault() const {
    static const EquationLocation none;
    return run_ ? run_->Fault() : none;
}

const EquationPreparation& EquationSession::CheckedRun() const {
    if (!run_ || run_->Fault().Field != EquationField::None || run_->PredictorCount() < 1)
        throw std::logic_error("the entries must pass their checks first");
    return *run_;
}

int EquationSession::PredictorCount() const {
    return CheckedRun().PredictorCount();
}

void EquationSession::AcceptMatrix(const DoubleMatrix& accepted) {
    const int k = PredictorCount();
    for (int i = 1; i <= k; ++i)
        for (int j = 1; j <= k; ++j) storedMatrix_(i, j) = accepted(i, j);
}

EquationSession::Analysis EquationSession::Analyse(IntervalKind interval,
                                                   const std::vector<std::string>& notes) {
    Analysis analysis;
    analysis.Equation = CheckedRun().BuildEquation(storedMatrix_, interval, notes);
    analysis.Outcome = analysisRoutine_(analysis.Equation, messages_);
    return analysis;
}
