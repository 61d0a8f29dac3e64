#pragma once

// A worksheet page's state between analyses and the stages of one run,
// apart from any widget, the same for both kinds of control data (summary
// statistics, a published equation). The session reads the page's saved
// data file at start, rewrites it after each run that passes its checks
// and deletes it on Clear Data; it keeps the stored correlation matrix and
// the two flags that decide which matrix the matrix form opens on; it
// knows the file of the user's that is open on the page and whether the
// page has changed since; and it runs the checks, the record and the
// analysis of a run. The desktop program copies its controls into the
// kind's entries, hands them over, and shows the outcome.
//
// Kind supplies what differs between the kinds: its Preparation (a
// ControlDataPreparation, which gives the labels and the location of a
// fault), its FileLoad (with FileFound, DataLoaded and the Entries read),
// and its Analysis (a record with its Outcome), with
//   static const char* kWhat                  names the data in messages
//   static constexpr bool kConfirmsUnenteredMatrix
//                                             Save As asks before saving
//                                             a matrix never read or entered
//   static FileLoad ReadAtStart(path, messages)      the saved data file
//   static bool LoadedAtStart(const FileLoad&)       DataLoaded after it
//   static DoubleMatrix MatrixAtStart(const FileLoad&)  the stored matrix
//   static FileLoad ReadWhole(path, messages)        a file the user opens
//   static Entries WithMatrix(entries, shown)        the entries as written
//                                                    with the matrix shown
//   static std::optional<std::string> Content(entries, k)
//   static bool Write(path, entries, k, messages)
//   static Entries Fresh()                           the page after New
//   kRecord        the member of Analysis that holds the record
//   kBuild         the Preparation's member that builds the record from
//                  the matrix, the interval and the notes
//   kRun           the analysis of a record, Outcome (const Record&,
//                  UserMessages&)

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "analysis_types.h"
#include "control_data_preparation.h"
#include "data_file_lines.h"
#include "input_rules.h"
#include "open_file_record.h"
#include "silent_messages.h"
#include "user_messages.h"
#include "worksheet_entries.h"
#include "worksheet_texts.h"

template <class Kind>
class ControlDataSession {
public:
    using Preparation = typename Kind::Preparation;
    using Labels = typename Preparation::Labels;
    using Location = typename Preparation::Location;
    using FileLoad = typename Kind::FileLoad;
    using Entries = decltype(FileLoad::Entries);
    using Analysis = typename Kind::Analysis;
    using Record = std::remove_reference_t<decltype(std::declval<Analysis&>().*Kind::kRecord)>;
    using Outcome = decltype(Analysis::Outcome);

    // dataFile: where the saved data are read, written and deleted.
    // messages: where every stage reports.
    ControlDataSession(std::filesystem::path dataFile, UserMessages& messages)
        : dataFile_(std::move(dataFile)), messages_(messages) {}

    // Reads the saved data file (a malformed file is reported there).
    // DataLoaded and the stored matrix follow what was read; the entries
    // for the page's boxes and grid are returned.
    FileLoad Load() {
        FileLoad load = Kind::ReadAtStart(dataFile_, messages_);
        dataLoaded_ = Kind::LoadedAtStart(load);
        storedMatrix_ = Kind::MatrixAtStart(load);
        return load;
    }

    // Clear Data: deletes the saved file and resets the stored matrix to
    // the identity. DataLoaded and MatrixEntered stay as they were. False,
    // after an error naming the file, when the file could not be deleted.
    bool Clear() {
        storedMatrix_ = DoubleMatrix::Identity();
        if (dataFileShared_ || RemoveDataFile(dataFile_)) return true;
        messages_.ShowError(std::string("The saved ") + Kind::kWhat + " could not be deleted:\r" +
                            dataFile_.string());
        return false;
    }

    bool DataLoaded() const { return dataLoaded_; }
    bool MatrixEntered() const { return matrixEntered_; }
    const DoubleMatrix& StoredMatrix() const { return storedMatrix_; }
    const std::filesystem::path& DataFile() const { return dataFile_; }

    // When another program holds the data folder (DataFileLock), the data
    // file is read but never written or deleted: Save and Clear leave it
    // as it is and report success, so that runs go on as usual.
    void SetDataFileShared(bool shared) { dataFileShared_ = shared; }
    bool DataFileShared() const { return dataFileShared_; }

    // ---- One run, stage by stage --------------------------------------

    // The checks of the entries in their fixed order (the Preparation's);
    // false after the first failure's message, with Fault() naming it.
    bool CheckEntries(const Entries& entries, const Labels& labels) {
        run_.emplace(labels);
        return run_->CheckEntries(entries, messages_);
    }
    // Where CheckEntries would stop for these entries, found without
    // showing anything (a location of None when they would pass), so that
    // the entry can be pointed at before its message comes up.
    static Location LocateFault(const Entries& entries, const Labels& labels) {
        SilentMessages unshown;
        Preparation run(labels);
        run.CheckEntries(entries, unshown);
        return run.Fault();
    }
    const Location& Fault() const {
        static const Location none;
        return run_ ? run_->Fault() : none;
    }
    // k, once CheckEntries has passed.
    int PredictorCount() const { return CheckedRun().PredictorCount(); }

    // The matrix the matrix form opens on: the stored one once the saved
    // file was read or a matrix was accepted, else the identity.
    DoubleMatrix MatrixToShow() const {
        return dataLoaded_ || matrixEntered_ ? storedMatrix_ : DoubleMatrix::Identity();
    }
    // The matrix the form accepted (full and symmetric in the block of the
    // form's variables) replaces that block of the stored matrix;
    // MatrixEntered becomes true.
    void AcceptMatrix(const DoubleMatrix& accepted) {
        const int variables = CheckedRun().MatrixVariables();
        for (int i = 1; i <= variables; ++i)
            for (int j = 1; j <= variables; ++j) storedMatrix_(i, j) = accepted(i, j);
        matrixEntered_ = true;
    }
    // Writes the entries with the stored matrix for k predictors to the
    // saved file, once the checks have passed; false, after an error,
    // when it cannot be written.
    bool Save(const Entries& entries) {
        if (dataFileShared_) return true;  // another program's data file
        Entries saved = entries;
        saved.Matrix = storedMatrix_;
        return Kind::Write(dataFile_, saved, PredictorCount(), messages_);
    }

    // ---- Files the user opens and saves ---------------------------------

    // The file open on the page; empty when none is.
    const std::filesystem::path& OpenFile() const { return openFile_.Path(); }

    // Opens a file whole or not at all. A file that is missing or cannot
    // be read, holds an item that cannot be read, or ends before its last
    // item is reported (naming the line) and changes nothing. Otherwise the
    // file's matrix becomes the stored matrix, DataLoaded becomes true (so
    // the matrix form opens on it) and MatrixEntered false, the file
    // becomes the open file, unchanged, and what it holds is returned.
    std::optional<FileLoad> Open(const std::filesystem::path& path) {
        FileLoad load = Kind::ReadWhole(path, messages_);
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

    // Saves the page as a file of its kind, with the correlations the
    // matrix form would open on. The entries must pass the checks of a run
    // first, the case's scores aside (control data are saved with or
    // without a case; the first failure is reported and named by
    // SaveFault()); where the kind asks it, a page whose matrix was neither
    // read nor entered is saved only when the user confirms it; then
    // choosePath gives the file (an empty path cancels). On success the
    // file becomes the open file, unchanged. False when nothing was
    // written.
    using PathChoice = std::function<std::filesystem::path()>;
    bool SaveAs(const Entries& entries, const Labels& labels, const PathChoice& choosePath) {
        Preparation run(labels, CaseScoreUse::Ignored);
        const bool passed = run.CheckEntries(entries, messages_);
        saveFault_ = run.Fault();
        if (!passed) return false;
        if (Kind::kConfirmsUnenteredMatrix && !dataLoaded_ && !matrixEntered_ &&
            !messages_.AskConfirmation(kSaveWithoutMatrixQuestion))
            return false;
        const std::filesystem::path path = choosePath();
        if (path.empty()) return false;
        const Entries saved = Kind::WithMatrix(entries, MatrixToShow());
        if (!Kind::Write(path, saved, run.PredictorCount(), messages_)) return false;
        openFile_.Remember(path, FileContent(saved));
        return true;
    }
    const Location& SaveFault() const { return saveFault_; }

    // New: no file open, the identity matrix, DataLoaded and MatrixEntered
    // false. Returns the entries of a fresh page.
    Entries New() {
        openFile_.Forget();
        dataLoaded_ = false;
        matrixEntered_ = false;
        storedMatrix_ = DoubleMatrix::Identity();
        return Kind::Fresh();
    }

    // True when the open file, saved now, would differ from what was
    // opened or last saved. False when no file is open.
    bool Modified(const Entries& entries) const { return openFile_.Differs(FileContent(entries)); }

    // The record of the checked entries with the stored matrix, the
    // interval and the notes, and its analysis (an outcome
    // NotPositiveDefinite is returned, not reported).
    Analysis Analyse(IntervalKind interval, const std::vector<std::string>& notes) {
        Analysis analysis;
        Record& record = analysis.*Kind::kRecord;
        record = (CheckedRun().*Kind::kBuild)(storedMatrix_, interval, notes);
        analysis.Outcome = analysisRoutine_(record, messages_);
        return analysis;
    }

    // The routine Analyse runs: the kind's analysis, unless a test puts in
    // another. No entries the checks accept make it raise, yet the compute
    // command must still handle an analysis that does.
    using AnalysisRoutine = std::function<Outcome(const Record&, UserMessages&)>;
    void SetAnalysisRoutine(AnalysisRoutine routine) { analysisRoutine_ = std::move(routine); }

private:
    const Preparation& CheckedRun() const {
        if (!run_ || !run_->Checked())
            throw std::logic_error("the entries must pass their checks first");
        return *run_;
    }

    // What the open file would hold for these entries, when they can be
    // written (k a whole number for which the matrix has room).
    std::optional<std::string> FileContent(const Entries& entries) const {
        const std::optional<int> k = ConvertWholeNumber(entries.PredictorCountText);
        if (!k || *k < 0 || Preparation::MatrixVariablesFor(*k) > kMatrixSize) return std::nullopt;
        return Kind::Content(Kind::WithMatrix(entries, MatrixToShow()), *k);
    }

    std::filesystem::path dataFile_;
    bool dataFileShared_ = false;
    UserMessages& messages_;
    bool dataLoaded_ = false;
    bool matrixEntered_ = false;
    DoubleMatrix storedMatrix_ = DoubleMatrix::Identity();
    std::optional<Preparation> run_;
    AnalysisRoutine analysisRoutine_ = Kind::kRun;
    OpenFileRecord openFile_;
    Location saveFault_;
};
