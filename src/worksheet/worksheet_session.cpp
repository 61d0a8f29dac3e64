#include "worksheet_session.h"

#include <stdexcept>
#include <utility>

#include "input_rules.h"
#include "run_analysis.h"
#include "silent_messages.h"
#include "worksheet_texts.h"

namespace {

// The stored matrix has room for 20 variables.
constexpr int kLargestPredictorCount = kMatrixSize - 1;

}  // namespace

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

WorksheetEntries WorksheetSession::AsShown(const WorksheetEntries& entries) const {
    WorksheetEntries shown = entries;
    const DoubleMatrix matrix = MatrixToShow();
    for (int i = 1; i <= kMatrixSize; ++i) {
        shown.Matrix(i, i) = matrix(i, i);
        for (int j = 1; j < i; ++j) shown.Matrix(i, j) = shown.Matrix(j, i) = matrix(j, i);
    }
    return shown;
}

std::optional<std::string> WorksheetSession::FileContent(const WorksheetEntries& entries) const {
    const std::optional<int> k = ConvertWholeNumber(entries.PredictorCountText);
    if (!k || *k < 0 || *k > kLargestPredictorCount) return std::nullopt;
    return SummaryFileContent(AsShown(entries), *k + 1);
}

std::optional<SummaryFileLoad> WorksheetSession::Open(const std::filesystem::path& path) {
    // Taken whole or not at all: a file that ends early or holds anything
    // but its lines is refused with the line and what belongs there, and
    // the worksheet stays as it was.
    SummaryFileLoad load = LoadSummaryFile(path, messages_, SummaryFileReading::Complete);
    if (!load.FileFound) {
        messages_.ShowError(OpenFileRecord::NoSuchFile(path));
        return std::nullopt;
    }
    // A fault has been reported by the reader.
    if (!load.DataLoaded) return std::nullopt;
    dataLoaded_ = true;
    matrixEntered_ = false;
    storedMatrix_ = load.Entries.Matrix;
    openFile_.Remember(path, FileContent(load.Entries));
    return load;
}

bool WorksheetSession::SaveAs(const WorksheetEntries& entries, const FieldLabels& labels,
                              const PathChoice& choosePath) {
    // A control sample is saved with or without a case's scores.
    RunPreparation run(labels, CaseScoreUse::Ignored);
    const bool passed = run.CheckEntries(entries, messages_);
    saveFault_ = run.Fault();
    if (!passed) return false;
    if (!dataLoaded_ && !matrixEntered_ && !messages_.AskConfirmation(kSaveWithoutMatrixQuestion))
        return false;
    const std::filesystem::path path = choosePath();
    if (path.empty()) return false;
    const WorksheetEntries saved = AsShown(entries);
    if (!SaveSummaryFile(path, saved, run.PredictorCount() + 1, messages_)) return false;
    openFile_.Remember(path, FileContent(saved));
    return true;
}

WorksheetEntries WorksheetSession::New() {
    openFile_.Forget();
    dataLoaded_ = false;
    matrixEntered_ = false;
    storedMatrix_ = DoubleMatrix::Identity();
    return FreshWorksheetEntries();
}

bool WorksheetSession::Modified(const WorksheetEntries& entries) const {
    return openFile_.Differs(FileContent(entries));
}
