#pragma once

// The published-equation page's session (ControlDataSession). The
// equation is kept in an equation file of its own (equation_file.h),
// which the command line reads as well: read at start, rewritten by each
// run that passes its checks (after the matrix form, when there is one),
// deleted by Clear Data. The matrix form opens on the predictors'
// correlations: the identity until a file was read or a matrix accepted,
// then those values (the first variables keep theirs when k grows).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "control_data_session.h"
#include "equation_entries.h"
#include "equation_file.h"
#include "equation_preparation.h"
#include "published_equation.h"
#include "user_messages.h"

// What a session of a published equation is made of.
struct EquationControlData {
    using Preparation = EquationPreparation;

    static constexpr const char* kWhat = "equation";
    static constexpr bool kConfirmsUnenteredMatrix = false;

    using FileLoad = EquationFileLoad;

    static EquationFileLoad ReadAtStart(const std::filesystem::path& path, UserMessages& messages) {
        return LoadEquationFile(path, messages);
    }
    // Whatever a saved file held is shown, even from a damaged file.
    static bool LoadedAtStart(const EquationFileLoad& load) { return load.FileFound; }
    // The file's correlations; where a damaged file did not hold one, a
    // missing value (NaN), which the matrix form shows empty and asks for
    // instead of putting a default in its place.
    static DoubleMatrix MatrixAtStart(const EquationFileLoad& load);
    static EquationFileLoad ReadWhole(const std::filesystem::path& path, UserMessages& messages) {
        return LoadEquationFile(path, messages);
    }
    static EquationEntries WithMatrix(const EquationEntries& entries, const DoubleMatrix& shown) {
        EquationEntries written = entries;
        written.Matrix = shown;
        return written;
    }
    static std::optional<std::string> Content(const EquationEntries& entries, int k) {
        return EquationFileContent(entries, k);
    }
    static bool Write(const std::filesystem::path& path, const EquationEntries& entries, int k,
                      UserMessages& messages) {
        return SaveEquationFile(path, entries, k, messages);
    }
    static EquationEntries Fresh() { return {}; }

    // The record of a run with its outcome.
    struct Analysis {
        PublishedEquation Equation;
        EquationOutcome Outcome;
    };
    static constexpr auto kRecord = &Analysis::Equation;
    static constexpr auto kBuild = &EquationPreparation::BuildEquation;
    static constexpr auto kRun = &RunEquationAnalysis;
};

class EquationSession : public ControlDataSession<EquationControlData> {
public:
    using ControlDataSession::ControlDataSession;
};
