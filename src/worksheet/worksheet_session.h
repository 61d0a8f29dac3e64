#pragma once

// The worksheet's state between analyses, and the stages of one run, apart
// from any widget. The session reads the saved summary-statistics file at
// start, rewrites it after each accepted correlation matrix and deletes it
// on Clear Data; it keeps the stored matrix and the two flags that decide
// which matrix the matrix form opens on; and it runs the checks, the
// record and the analysis of a run. The desktop worksheet copies its
// controls into WorksheetEntries, hands them over, and shows the outcome.
//
// Besides the saved data file, the user may open and save files of
// summary statistics of their own (control samples from several studies),
// in the same format. The session knows the file that is open and whether
// the worksheet has changed since it was opened or saved; the saved data
// file goes on being read at start and written at each run as before.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis_types.h"
#include "open_file_record.h"
#include "run_analysis.h"
#include "run_preparation.h"
#include "summary_file.h"
#include "user_messages.h"
#include "worksheet_entries.h"

class WorksheetSession {
public:
    // dataFile: where the saved summary statistics are read, written and
    // deleted. messages: where every stage reports.
    WorksheetSession(std::filesystem::path dataFile, UserMessages& messages);

    // Reads the saved file (LoadSummaryFile; a malformed file is reported
    // there). DataLoaded and the stored matrix follow what was read; the
    // entries for the worksheet's boxes and grid are returned.
    SummaryFileLoad Load();

    // Clear Data: deletes the saved file and resets the stored matrix to
    // the identity. DataLoaded and MatrixEntered stay as they were. False,
    // after an error naming the file, when the file could not be deleted.
    bool Clear();

    bool DataLoaded() const { return dataLoaded_; }
    bool MatrixEntered() const { return matrixEntered_; }
    const DoubleMatrix& StoredMatrix() const { return storedMatrix_; }
    const std::filesystem::path& DataFile() const { return dataFile_; }

    // ---- One run, stage by stage --------------------------------------

    // The checks of the entries in their fixed order (RunPreparation);
    // false after the first failure's message, with Fault() naming it.
    bool CheckEntries(const WorksheetEntries& entries, const FieldLabels& labels);
    // Where CheckEntries would stop for these entries, found without
    // showing anything (EntryField::None when they would pass), so that
    // the entry can be pointed at before its message comes up.
    static EntryLocation LocateFault(const WorksheetEntries& entries, const FieldLabels& labels);
    const EntryLocation& Fault() const;
    // k, once CheckEntries has passed.
    int PredictorCount() const;

    // The matrix the matrix form opens on: the stored one once the saved
    // file was read completely or a matrix was accepted, else the identity.
    DoubleMatrix MatrixToShow() const;
    // The matrix the form accepted (full and symmetric in its top-left
    // (k + 1) x (k + 1) block) replaces that block of the stored matrix;
    // MatrixEntered becomes true.
    void AcceptMatrix(const DoubleMatrix& accepted);
    // Writes the entries and the stored matrix for k + 1 variables to the
    // saved file; false, after an error, when it cannot be written.
    bool Save(const WorksheetEntries& entries);

    // ---- Files of summary statistics the user opens and saves -----------

    // The file open on the worksheet; empty when none is.
    const std::filesystem::path& OpenFile() const { return openFile_.Path(); }

    // Opens a file whole or not at all. A file that is missing or cannot
    // be read, holds an item that cannot be read, or ends before its last
    // item is reported (naming the line) and changes nothing. Otherwise the
    // file's matrix becomes the stored matrix, DataLoaded becomes true (so
    // the matrix form opens on it) and MatrixEntered false, the file
    // becomes the open file, unchanged, and the entries for the boxes and
    // the grid are returned.
    std::optional<SummaryFileLoad> Open(const std::filesystem::path& path);

    // Saves the worksheet as a file of summary statistics, in the saved
    // file's format, with the correlations the matrix form would open on.
    // The entries must pass the checks of a run first, the case's scores
    // aside (a control sample is saved with or without a case; the first
    // failure is reported and named by SaveFault()); a worksheet whose matrix was
    // neither read nor entered is saved only when the user confirms it;
    // then choosePath gives the file (an empty path cancels). On success
    // the file becomes the open file, unchanged. False when nothing was
    // written.
    using PathChoice = std::function<std::filesystem::path()>;
    bool SaveAs(const WorksheetEntries& entries, const FieldLabels& labels,
                const PathChoice& choosePath);
    const EntryLocation& SaveFault() const { return saveFault_; }

    // New: no file open, the identity matrix, DataLoaded and MatrixEntered
    // false. Returns the entries of a fresh worksheet (default names).
    WorksheetEntries New();

    // True when the open file, saved now, would differ from what was
    // opened or last saved: the two boxes, grid rows 0 to k and the
    // correlations as the file holds them (MatrixValueText). False when no
    // file is open.
    bool Modified(const WorksheetEntries& entries) const;

    struct Analysis {
        SummaryStatistics Statistics;
        AnalysisOutcome Outcome;
    };
    // The record of the checked entries with the stored matrix, the
    // interval and the notes, and its analysis (RunAnalysis; an outcome
    // NotPositiveDefinite is returned, not reported).
    Analysis Analyse(IntervalKind interval, const std::vector<std::string>& notes);

    // The routine Analyse runs: RunAnalysis, unless a test puts in another.
    // No entries the worksheet accepts make RunAnalysis raise any more, yet
    // the compute command must still handle an analysis that does.
    using AnalysisRoutine = std::function<AnalysisOutcome(const SummaryStatistics&, UserMessages&)>;
    void SetAnalysisRoutine(AnalysisRoutine routine) { analysisRoutine_ = std::move(routine); }

private:
    const RunPreparation& CheckedRun() const;
    // The entries with the correlations as the matrix form would show
    // them, made symmetric (the form shows element (j, i) in row i, column
    // j of its lower triangle), ready to be written.
    WorksheetEntries AsShown(const WorksheetEntries& entries) const;
    // What the open file would hold for these entries, when they can be
    // written (k a whole number from 0 to 19).
    std::optional<std::string> FileContent(const WorksheetEntries& entries) const;

    std::filesystem::path dataFile_;
    UserMessages& messages_;
    bool dataLoaded_ = false;
    bool matrixEntered_ = false;
    DoubleMatrix storedMatrix_ = DoubleMatrix::Identity();
    std::optional<RunPreparation> run_;
    AnalysisRoutine analysisRoutine_ = RunAnalysis;
    OpenFileRecord openFile_;
    EntryLocation saveFault_;
};
