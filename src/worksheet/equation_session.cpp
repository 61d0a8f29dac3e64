#include "equation_session.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "silent_messages.h"

EquationSession::EquationSession(std::filesystem::path dataFile, UserMessages& messages)
    : dataFile_(std::move(dataFile)), messages_(messages) {}

EquationFileLoad EquationSession::Load() {
    EquationFileLoad load = LoadEquationFile(dataFile_, messages_);
    storedMatrix_ = load.DataLoaded ? load.Entries.Matrix : DoubleMatrix::Identity();
    return load;
}

bool EquationSession::Clear() {
    storedMatrix_ = DoubleMatrix::Identity();
    if (dataFileShared_) return true;
    std::error_code error;
    std::filesystem::remove(dataFile_, error);
    if (!error) return true;
    messages_.ShowError("The saved equation could not be deleted:\r" + dataFile_.string());
    return false;
}

bool EquationSession::Save(const EquationEntries& entries) {
    if (dataFileShared_) return true;  // another program's data file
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
