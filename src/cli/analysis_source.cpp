#include "analysis_source.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "equation_checks.h"
#include "equation_file.h"
#include "matrix_values.h"
#include "run_checks.h"
#include "summary_file.h"

namespace {

// Line of the saved file that holds a run check's failure: line 1 the k
// box, line 2 the N box, then four lines per grid row (name, mean, SD,
// case's score).
int FileLineOfCheck(const RunCheckResult& check) {
    switch (check.Stop) {
        case RunCheckStop::PredictorCountBox:
            return 1;
        case RunCheckStop::SampleSizeBox:
            return 2;
        case RunCheckStop::GridCell:
            return 3 + 4 * check.Row + (check.Column - 1);
        case RunCheckStop::Passed:
            break;
    }
    return 0;
}

// Line of the saved file that holds the matrix cell in form row r and
// column c (c <= r): the triangle follows the grid's 4(k + 1) lines, by
// rows, r(i, 1) to r(i, i).
int FileLineOfMatrixCell(int predictorCount, int row, int column) {
    return 2 + 4 * (predictorCount + 1) + row * (row - 1) / 2 + column;
}

void SayWhere(const std::string& source, int line, UserMessages& messages) {
    if (!source.empty() && line > 0)
        messages.ShowInformation("(" + source + ", line " + std::to_string(line) + ")");
}

GridRow Row(const char* name, const char* mean, const char* sd, const char* score) {
    return GridRow{name, mean, sd, score};
}

}  // namespace

WorksheetEntries ExampleEntries() {
    WorksheetEntries entries;
    entries.PredictorCountText = "3";
    entries.SampleSizeText = "120";
    entries.Grid = {
        Row("Memory", "50", "10", "31"),
        Row("Age", "45", "16", "62"),
        Row("Education", "13.5", "3", "16"),
        Row("Vocabulary", "48", "9.5", "55"),
    };
    // Lower triangle, variable 1 being Memory; AcceptMatrixValues mirrors it.
    const double lower[4][4] = {
        {1.00, 0, 0, 0},
        {-0.40, 1.00, 0, 0},
        {0.35, -0.20, 1.00, 0},
        {0.50, 0.10, 0.45, 1.00},
    };
    entries.Matrix = DoubleMatrix::Identity();
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= i; ++j) {
            // The matrix form keeps the value typed in row i, column j as
            // element (j, i).
            entries.Matrix(j, i) = lower[i - 1][j - 1];
            entries.Matrix(i, j) = lower[i - 1][j - 1];
        }
    return entries;
}

std::optional<PreparedAnalysis> PrepareAnalysis(WorksheetEntries entries, IntervalKind interval,
                                                const std::vector<std::string>& notes,
                                                CaseScoreUse caseScores, const std::string& source,
                                                UserMessages& messages) {
    if (caseScores == CaseScoreUse::Ignored)
        for (GridRow& row : entries.Grid) row.CaseScore = "0";

    const RunCheckResult check = CheckRunEntries(entries, messages);
    if (!check.Passed()) {
        SayWhere(source, FileLineOfCheck(check), messages);
        return std::nullopt;
    }
    const int k = check.PredictorCount;
    const MatrixCheckResult matrix = AcceptMatrixValues(entries.Matrix, k + 1, messages);
    if (!matrix.Passed) {
        SayWhere(source, FileLineOfMatrixCell(k, matrix.Row, matrix.Column), messages);
        return std::nullopt;
    }

    PreparedAnalysis prepared;
    prepared.Stats =
        BuildSummaryStatistics(entries, k, check.SampleSize, interval, notes, messages);
    for (int r = 0; r <= k; ++r) prepared.Names.push_back(entries.RowOrEmpty(r).Name);
    return prepared;
}

std::optional<PreparedAnalysis> PrepareFromFile(const std::string& path, IntervalKind interval,
                                                const std::vector<std::string>& notes,
                                                CaseScoreUse caseScores, UserMessages& messages) {
    // The reader takes a missing file for a fresh start; here a file must
    // be given, so missing and unreadable files are faults.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        messages.ShowError("Cannot read " + path + ": it is a folder, not a file");
        return std::nullopt;
    }
    {
        std::ifstream probe(path, std::ios::binary);
        if (!probe) {
            messages.ShowError("Cannot read " + path + ": " + std::strerror(errno));
            return std::nullopt;
        }
    }
    SummaryFileLoad load = LoadSummaryFile(path, messages);
    if (!load.FileFound) {
        messages.ShowError("Cannot read " + path + ": no such file");
        return std::nullopt;
    }
    if (!load.DataLoaded) return std::nullopt;  // the reader has reported the fault
    return PrepareAnalysis(std::move(load.Entries), interval, notes, caseScores, path, messages);
}

std::optional<PreparedEquation> PrepareEquation(EquationEntries entries, IntervalKind interval,
                                                const std::vector<std::string>& notes,
                                                CaseScoreUse caseScores, const std::string& source,
                                                UserMessages& messages) {
    if (caseScores == CaseScoreUse::Ignored)
        for (EquationRow& row : entries.Grid) row.CaseScore = "0";

    const EquationCheckResult check = CheckEquationEntries(entries, messages);
    if (!check.Passed()) {
        SayWhere(source, EquationFileLineOfCheck(check), messages);
        return std::nullopt;
    }
    const int k = check.PredictorCount;
    // One predictor has no correlations to check.
    if (k >= 2) {
        const MatrixCheckResult matrix = AcceptMatrixValues(entries.Matrix, k, messages);
        if (!matrix.Passed) {
            SayWhere(source, EquationFileLineOfMatrixCell(k, matrix.Row, matrix.Column), messages);
            return std::nullopt;
        }
    }

    PreparedEquation prepared;
    prepared.Equation = BuildPublishedEquation(entries, check, interval, notes, messages);
    for (int r = 0; r <= k; ++r) prepared.Names.push_back(entries.RowOrEmpty(r).Name);
    return prepared;
}

std::optional<PreparedEquation> PrepareEquationFromFile(const std::string& path,
                                                        IntervalKind interval,
                                                        const std::vector<std::string>& notes,
                                                        CaseScoreUse caseScores,
                                                        UserMessages& messages) {
    EquationFileLoad load = LoadEquationFile(path, messages);
    if (!load.FileFound) {
        messages.ShowError("Cannot read " + path + ": no such file");
        return std::nullopt;
    }
    if (!load.DataLoaded) return std::nullopt;  // the reader has reported the fault
    return PrepareEquation(std::move(load.Entries), interval, notes, caseScores, path, messages);
}
