#pragma once

// The equation worksheet's state between analyses and the stages of one
// run, apart from any widget: the checks of the entries (EquationPreparation),
// the predictors' correlations that the matrix form opens on and that the
// last accepted matrix replaced, the saved equation file, and the analysis
// of the case. The desktop program copies its controls into EquationEntries,
// hands them over, and shows the outcome.
//
// The equation is kept in an equation file of its own (equation_file.h),
// which the command line reads as well: read at start, rewritten by each
// run that passes its checks (after the matrix form, when there is one),
// deleted by Clear Data.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "equation_entries.h"
#include "equation_file.h"
#include "equation_preparation.h"
#include "open_file_record.h"
#include "published_equation.h"
#include "user_messages.h"

class EquationSession {
public:
    // dataFile: where the equation is read, written and deleted.
    // messages: where every stage reports.
    EquationSession(std::filesystem::path dataFile, UserMessages& messages);

    // Reads the saved equation file (a malformed file is reported there).
    // The stored correlations become those the file holds; a file that
    // ends or fails before a correlation leaves that one missing (NaN),
    // so that the matrix form shows it empty and asks for it instead of
    // putting a default in its place. The entries read are returned.
    EquationFileLoad Load();
    const std::filesystem::path& DataFile() const { return dataFile_; }

    // The checks of the entries in their fixed order; false after the
    // first failure's message, with Fault() naming the entry.
    bool CheckEntries(const EquationEntries& entries, const EquationFieldLabels& labels);
    // Where CheckEntries would stop for these entries, found without
    // showing anything (EquationField::None when they would pass), so that
    // the entry can be pointed at before its message comes up.
    static EquationLocation LocateFault(const EquationEntries& entries,
                                        const EquationFieldLabels& labels);
    const EquationLocation& Fault() const;
    // k, once CheckEntries has passed.
    int PredictorCount() const;

    // The predictors' correlations the matrix form opens on: the identity
    // until a matrix has been accepted, then the accepted values (the
    // first variables keep theirs when k grows).
    const DoubleMatrix& MatrixToShow() const { return storedMatrix_; }
    // The matrix the form accepted (full and symmetric in its top-left
    // k x k block) replaces that block of the stored matrix.
    void AcceptMatrix(const DoubleMatrix& accepted);
    // Clear Data: the stored matrix goes back to the identity and the
    // saved file is deleted. False, after an error naming the file, when
    // it could not be deleted.
    bool Clear();
    // Writes the entries with the stored correlations for k predictors to
    // the saved file, once the checks have passed; false, after an error,
    // when it cannot be written.
    bool Save(const EquationEntries& entries);

    // ---- Equation files the user opens and saves ------------------------

    // The file open on the page; empty when none is.
    const std::filesystem::path& OpenFile() const { return openFile_.Path(); }
    // Opens a file whole or not at all: a fault is reported (naming the
    // line) and changes nothing. Otherwise the file's correlations become
    // the stored ones, the file becomes the open file, unchanged, and what
    // it holds is returned.
    std::optional<EquationFileLoad> Open(const std::filesystem::path& path);
    // Saves the entries with the stored correlations as an equation file,
    // once they pass the checks of a run (the case's scores aside; the
    // first failure is reported and named by SaveFault()); choosePath
    // gives the file (an empty path cancels). On success the file becomes
    // the open file, unchanged. False when nothing was written.
    using PathChoice = std::function<std::filesystem::path()>;
    bool SaveAs(const EquationEntries& entries, const EquationFieldLabels& labels,
                const PathChoice& choosePath);
    const EquationLocation& SaveFault() const { return saveFault_; }
    // New: no file open, the identity matrix.
    void New();
    // True when the open file, saved now, would differ from what was
    // opened or last saved; false when no file is open.
    bool Modified(const EquationEntries& entries) const;

    struct Analysis {
        PublishedEquation Equation;
        EquationOutcome Outcome;
    };
    // The record of the checked entries with the stored matrix, the
    // interval and the notes, and its analysis (an outcome
    // NotPositiveDefinite is returned, not reported).
    Analysis Analyse(IntervalKind interval, const std::vector<std::string>& notes);

    // The routine Analyse runs: RunEquationAnalysis, unless a test puts in
    // another (no entries the checks accept make it raise, yet the compute
    // command must still handle an analysis that does).
    using AnalysisRoutine = std::function<EquationOutcome(const PublishedEquation&, UserMessages&)>;
    void SetAnalysisRoutine(AnalysisRoutine routine) { analysisRoutine_ = std::move(routine); }

private:
    const EquationPreparation& CheckedRun() const;
    // What an equation file would hold for these entries with the stored
    // correlations, when k can be read.
    std::optional<std::string> FileContent(const EquationEntries& entries) const;

    std::filesystem::path dataFile_;
    UserMessages& messages_;
    DoubleMatrix storedMatrix_ = DoubleMatrix::Identity();
    std::optional<EquationPreparation> run_;
    AnalysisRoutine analysisRoutine_ = RunEquationAnalysis;
    OpenFileRecord openFile_;
    EquationLocation saveFault_;
};
