#include "analysis_source.h"

#include "equation_file.h"
#include "equation_preparation.h"
#include "input_file.h"
#include "summary_file.h"
#include "text_encoding.h"

namespace {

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

namespace {

// The preparation itself; the result, or nothing with the fault in run.
std::optional<PreparedAnalysis> Prepare(RunPreparation& run, const WorksheetEntries& entries,
                                        IntervalKind interval,
                                        const std::vector<std::string>& notes,
                                        UserMessages& messages) {
    std::optional<SummaryStatistics> stats = run.Prepare(entries, interval, notes, messages);
    if (!stats) return std::nullopt;
    PreparedAnalysis prepared;
    prepared.Stats = std::move(*stats);
    for (int r = 0; r <= run.PredictorCount(); ++r)
        prepared.Names.push_back(entries.RowOrEmpty(r).Name);
    return prepared;
}

}  // namespace

std::optional<PreparedAnalysis> PrepareAnalysis(const WorksheetEntries& entries,
                                                IntervalKind interval,
                                                const std::vector<std::string>& notes,
                                                CaseScoreUse caseScores, UserMessages& messages) {
    RunPreparation run({}, caseScores);
    return Prepare(run, entries, interval, notes, messages);
}

namespace {

// The line after a fault found by the checks: where the file holds the
// entry, and for a correlation also what it holds there, since the
// check's own message does not name the value.
void ShowWhere(const std::string& path, int line, const std::string& text, UserMessages& messages) {
    if (line <= 0) return;
    std::string where = "(" + path + ", line " + std::to_string(line);
    if (!text.empty()) where += " holds \"" + DisplayText(text) + "\"";
    messages.ShowInformation(where + ")");
}

}  // namespace

std::optional<PreparedAnalysis> PrepareFromFile(const InputFile& file, IntervalKind interval,
                                                const std::vector<std::string>& notes,
                                                CaseScoreUse caseScores, UserMessages& messages) {
    const SummaryFileLoad load =
        ParseSummaryFile(file.Content, file.Path, messages, SummaryFileReading::Complete);
    if (!load.DataLoaded) return std::nullopt;  // the reader has reported the fault

    RunPreparation run({}, caseScores);
    std::optional<PreparedAnalysis> prepared =
        Prepare(run, load.Entries, interval, notes, messages);
    if (!prepared) {
        // The checks say which entry failed; the reader knows its line.
        ShowWhere(file.Path, load.Lines.LineOf(run.Fault()), load.Lines.TextOf(run.Fault()),
                  messages);
    }
    return prepared;
}

std::optional<PreparedEquation> PrepareEquationFromFile(const InputFile& file,
                                                        IntervalKind interval,
                                                        const std::vector<std::string>& notes,
                                                        CaseScoreUse caseScores,
                                                        UserMessages& messages) {
    const EquationFileLoad load = ParseEquationFile(file.Content, file.Path, messages);
    if (!load.DataLoaded) return std::nullopt;  // the reader has reported the fault

    EquationPreparation preparation({}, caseScores);
    std::optional<PublishedEquation> equation =
        preparation.Prepare(load.Entries, interval, notes, messages);
    if (!equation) {
        // The checks say which entry failed; the file's layout gives its line.
        const EquationLocation& fault = preparation.Fault();
        ShowWhere(file.Path, EquationFileLineOf(fault, preparation.PredictorCount()),
                  fault.Field == EquationField::MatrixCell
                      ? load.CorrelationText(fault.Row, fault.Column)
                      : std::string(),
                  messages);
        return std::nullopt;
    }
    PreparedEquation prepared;
    prepared.Equation = std::move(*equation);
    for (int r = 0; r <= preparation.PredictorCount(); ++r)
        prepared.Names.push_back(load.Entries.RowOrEmpty(r).Name);
    return prepared;
}
