#pragma once

// The summary-statistics worksheet's session (ControlDataSession): the
// saved summary-statistics file is read at start, rewritten after each
// accepted correlation matrix and deleted on Clear Data; the user may
// open and save files of summary statistics of their own (control samples
// from several studies) in the same format. The matrix form opens on the
// stored matrix once the saved file was read completely (or leniently,
// with its warning) or a matrix was accepted, else on the identity.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analysis_types.h"
#include "control_data_session.h"
#include "run_analysis.h"
#include "run_preparation.h"
#include "summary_file.h"
#include "user_messages.h"
#include "worksheet_entries.h"

// What a session of summary statistics is made of.
struct SummaryControlData {
    using Preparation = RunPreparation;

    static constexpr const char* kWhat = "summary statistics";
    // A worksheet whose correlations were never read nor entered would be
    // saved with every correlation 0.
    static constexpr bool kConfirmsUnenteredMatrix = true;

    using FileLoad = SummaryFileLoad;

    // The saved file is read leniently (LoadSummaryFile); a file the user
    // opens must be complete.
    static SummaryFileLoad ReadAtStart(const std::filesystem::path& path, UserMessages& messages);
    static bool LoadedAtStart(const SummaryFileLoad& load) { return load.DataLoaded; }
    static DoubleMatrix MatrixAtStart(const SummaryFileLoad& load) { return load.Entries.Matrix; }
    static SummaryFileLoad ReadWhole(const std::filesystem::path& path, UserMessages& messages);
    // The entries with the correlations as the matrix form shows them,
    // made symmetric (the form shows element (j, i) in row i, column j of
    // its lower triangle), ready to be written.
    static WorksheetEntries WithMatrix(const WorksheetEntries& entries, const DoubleMatrix& shown);
    // The file for k predictors holds k + 1 variables.
    static std::optional<std::string> Content(const WorksheetEntries& entries, int k);
    static bool Write(const std::filesystem::path& path, const WorksheetEntries& entries, int k,
                      UserMessages& messages);
    static WorksheetEntries Fresh() { return FreshWorksheetEntries(); }

    // The record of a run with its outcome.
    struct Analysis {
        SummaryStatistics Statistics;
        AnalysisOutcome Outcome;
    };
    static constexpr auto kRecord = &Analysis::Statistics;
    static constexpr auto kBuild = &RunPreparation::BuildStatistics;
    static constexpr auto kRun = &RunAnalysis;
};

class WorksheetSession : public ControlDataSession<SummaryControlData> {
public:
    using ControlDataSession::ControlDataSession;
};
