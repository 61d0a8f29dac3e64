#include "worksheet_session.h"

#include <stdexcept>
#include <utility>

#include "run_analysis.h"
#include "silent_messages.h"

namespace {}  // namespace

WorksheetSession::WorksheetSession(std::filesystem::path dataFile, UserMessages& messages)
    : dataFile_(std::move(dataFile)), messages_(messages) {}

SummaryFileLoad WorksheetSession::Load() {
    SummaryFileLoad load = LoadSummaryFile(dataFile_, messages_);
    dataLoaded_ = load.DataLoaded;
    storedMatrix_ = load.Entries.Matrix;
    return load;
}

bool WorksheetSession::Clear() {
    storedMatrix_ = DoubleMatrix::Identity();
    if (RemoveSummaryFile(dataFile_)) return true;
    messages_.ShowError("The saved summary statistics could not be deleted:\r" +
                        dataFile_.string());
    return false;
}

bool WorksheetSession::CheckEntries(const WorksheetEntries& entries, const FieldLabels& labels) {
    run_.emplace(labels);
    return run_->CheckEntries(entries, messages_);
}

EntryLocation WorksheetSession::LocateFault(const WorksheetEntries& entries,
                                            const FieldLabels& labels) {
    SilentMessages unshown;
    RunPreparation run(labels);
    run.CheckEntries(entries, unshown);
    return run.Fault();
}

const EntryLocation& WorksheetSession::Fault() const {
    static const EntryLocation none;
    return run_ ? run_->Fault() : none;
}

const RunPreparation& WorksheetSession::CheckedRun() const {
    if (!run_ || run_->Fault().Field != EntryField::None)
        throw std::logic_error("the entries must pass their checks first");
    return *run_;
}

int WorksheetSession::PredictorCount() const {
    return CheckedRun().PredictorCount();
}

DoubleMatrix WorksheetSession::MatrixToShow() const {
    return dataLoaded_ || matrixEntered_ ? storedMatrix_ : DoubleMatrix::Identity();
}

void WorksheetSession::AcceptMatrix(const DoubleMatrix& accepted) {
    const int variables = PredictorCount() + 1;
    for (int i = 1; i <= variables; ++i)
        for (int j = 1; j <= variables; ++j) storedMatrix_(i, j) = accepted(i, j);
    matrixEntered_ = true;
}

bool WorksheetSession::Save(const WorksheetEntries& entries) {
    WorksheetEntries saved = entries;
    saved.Matrix = storedMatrix_;
    return SaveSummaryFile(dataFile_, saved, PredictorCount() + 1, messages_);
}

WorksheetSession::Analysis WorksheetSession::Analyse(IntervalKind interval,
                                                     const std::vector<std::string>& notes) {
    Analysis analysis;
    analysis.Statistics = CheckedRun().BuildStatistics(storedMatrix_, interval, notes);
    analysis.Outcome = analysisRoutine_(analysis.Statistics, messages_);
    return analysis;
}
