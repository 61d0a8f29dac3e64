#include "cli_commands.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "analysis_error.h"
#include "analysis_source.h"
#include "case_batch.h"
#include "csv_table.h"
#include "equation_file.h"
#include "equation_report.h"
#include "file_replace.h"
#include "input_file.h"
#include "number_text.h"
#include "program_texts.h"
#include "progress_bar.h"
#include "report.h"
#include "result_output.h"
#include "run_analysis.h"
#include "version.h"

namespace {

// Writes text to out; false (after saying so) when the stream fails.
bool WriteOutput(std::ostream& out, const std::string& text, StderrMessages& messages) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (out) return true;
    messages.ShowError(std::string("Cannot write the results to standard output: ") +
                       std::strerror(errno));
    return false;
}

// A first line that reads as a case rather than a header is skipped all
// the same, but the user is told, since a forgotten header loses a case.
void WarnWhenHeaderLooksLikeCase(const std::vector<CsvRecord>& records, int variableCount,
                                 StderrMessages& messages) {
    if (records.empty() || records[0].Error ||
        records[0].Fields.size() != static_cast<std::size_t>(variableCount) + 1)
        return;
    for (std::size_t f = 1; f < records[0].Fields.size(); ++f)
        if (!ParseCsvNumber(records[0].Fields[f].Text)) return;
    messages.ShowWarning(
        "line 1 is taken as the header and not analysed, "
        "but it looks like a case");
}

// Text lines, each ended by a line feed.
std::string JoinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// The report command for an equation file.
int RunEquationReport(const CliOptions& options, const InputFile& file, std::ostream& out,
                      StderrMessages& messages) {
    const std::optional<PreparedEquation> prepared = PrepareEquationFromFile(
        file, options.Interval, options.Notes, CaseScoreUse::Checked, messages);
    if (!prepared) return kExitFailure;

    const PublishedEquation& equation = prepared->Equation;
    const EquationOutcome outcome = RunEquationAnalysis(equation, messages);
    if (outcome.NotPositiveDefinite) {
        messages.ShowError(kNotPositiveDefiniteMessage);
        return kExitFailure;
    }

    std::string text;
    if (options.Format == OutputFormat::Json) {
        text = EquationReportJson(equation, prepared->Names, outcome);
        for (const NamedValue& value : CaseValues(equation.CaseScores(1), outcome))
            if (value.Place != LimitPlace::Exact) messages.WriteLine(BeyondRangeNote(value));
    } else {
        std::vector<std::string> lines;
        AppendEquationReport(lines, kProgramTitle, kNotesCaption, equation, outcome);
        text = JoinedLines(lines);
    }
    return WriteOutput(out, text, messages) ? kExitSuccess : kExitFailure;
}

// What the cases command applies to each row of the table.
struct CaseSource {
    int VariableCount = 0;           // k + 1
    std::vector<std::string> Names;  // as typed, criterion first
    CaseRowAnalysis Analyse;
};

// The summary statistics or the equation of the command's FILE, checked
// without the file's case scores. Every row shares the correlation
// matrix: it is refused once rather than once per row.
std::optional<CaseSource> PrepareCaseSource(const std::string& path, IntervalKind interval,
                                            StderrMessages& messages) {
    CaseSource source;
    bool positiveDefinite = true;
    const std::optional<InputFile> file = ReadInputFile(path, messages);
    if (!file) return std::nullopt;
    if (IsEquationText(file->Content)) {
        const std::optional<PreparedEquation> prepared =
            PrepareEquationFromFile(*file, interval, {}, CaseScoreUse::Ignored, messages);
        if (!prepared) return std::nullopt;
        const PublishedEquation& equation = prepared->Equation;
        source.VariableCount = equation.PredictorCount + 1;
        source.Names = prepared->Names;
        source.Analyse = EquationRowAnalysis(equation);
        positiveDefinite =
            IsPositiveDefinite(equation.PredictorCount, equation.PredictorCorrelations);
    } else {
        const std::optional<PreparedAnalysis> prepared =
            PrepareFromFile(*file, interval, {}, CaseScoreUse::Ignored, messages);
        if (!prepared) return std::nullopt;
        const SummaryStatistics& stats = prepared->Stats;
        source.VariableCount = stats.PredictorCount + 1;
        source.Names = prepared->Names;
        source.Analyse = SummaryRowAnalysis(stats);
        positiveDefinite = IsPositiveDefinite(source.VariableCount, stats.Correlations);
    }
    if (!positiveDefinite) {
        messages.ShowError(kNotPositiveDefiniteMessage);
        return std::nullopt;
    }
    return source;
}

unsigned DefaultThreadCount() {
    const unsigned processors = std::thread::hardware_concurrency();
    return processors > 0 ? processors : 1;
}

}  // namespace

int RunReportCommand(const CliOptions& options, std::ostream& out, StderrMessages& messages) {
    std::optional<PreparedAnalysis> prepared;
    if (options.Command == CliCommand::Example) {
        prepared = PrepareAnalysis(ExampleEntries(), options.Interval, options.Notes,
                                   CaseScoreUse::Checked, messages);
    } else {
        // Read once: the kind of file and its items come from the same bytes.
        const std::optional<InputFile> file = ReadInputFile(options.SummaryFile, messages);
        if (!file) return kExitFailure;
        if (IsEquationText(file->Content)) return RunEquationReport(options, *file, out, messages);
        prepared = PrepareFromFile(*file, options.Interval, options.Notes, CaseScoreUse::Checked,
                                   messages);
    }
    if (!prepared) return kExitFailure;

    const SummaryStatistics& stats = prepared->Stats;
    const AnalysisOutcome outcome = RunAnalysis(stats, messages);
    if (outcome.NotPositiveDefinite) {
        messages.ShowError(kNotPositiveDefiniteMessage);
        return kExitFailure;
    }

    std::string text;
    if (options.Format == OutputFormat::Json) {
        text = ReportJson(stats, prepared->Names, outcome);
        for (const NamedValue& value : CaseValues(stats.CaseScores(1), outcome))
            if (value.Place != LimitPlace::Exact) messages.WriteLine(BeyondRangeNote(value));
    } else {
        std::vector<std::string> lines;
        AppendReport(lines, kProgramTitle, kNotesCaption, stats, outcome.Regression, outcome.Case,
                     outcome.PredictedScore, outcome.StandardErrorForCase);
        text = JoinedLines(lines);
    }
    return WriteOutput(out, text, messages) ? kExitSuccess : kExitFailure;
}

int RunCasesCommand(const CliOptions& options, std::ostream& out, StderrMessages& messages,
                    bool showProgress) {
    const std::optional<CaseSource> source =
        PrepareCaseSource(options.SummaryFile, options.Interval, messages);
    if (!source) return kExitFailure;
    const int variableCount = source->VariableCount;

    const std::optional<InputFile> table = ReadInputFile(options.CasesFile, messages);
    if (!table) return kExitFailure;
    const std::vector<CsvRecord> records = ParseCsv(table->Content);
    WarnWhenHeaderLooksLikeCase(records, variableCount, messages);
    std::vector<std::string> errors;
    const std::vector<CaseRow> rows = ReadCaseRows(records, variableCount, source->Names, errors);
    for (const std::string& error : errors) messages.WriteLine(error);

    std::unique_ptr<ProgressBar> bar;
    std::function<void(std::size_t)> progress;
    if (showProgress && !options.Quiet && !rows.empty()) {
        bar = std::make_unique<ProgressBar>(messages, rows.size());
        progress = [&bar](std::size_t done) { bar->Update(done); };
    }
    const unsigned threads = options.Threads > 0 ? options.Threads : DefaultThreadCount();
    const bool json = options.Format == OutputFormat::Json;
    // Each row's output, and the lines it adds to stderr, are made on the
    // worker that analysed the row (writing fifteen 17-digit numbers costs
    // about a third as much as the analysis), then written in row order.
    struct RowOutput {
        std::string Entry;
        std::vector<std::string> Notes;
        bool Failed = false;
    };
    std::vector<RowOutput> outputs(rows.size());
    const auto formatRow = [&](std::size_t i, const CaseRowResult& result) {
        RowOutput& output = outputs[i];
        const std::string line = "line " + std::to_string(rows[i].Line) + ": ";
        if (!result.Succeeded) {
            output.Notes.push_back(line + "the analysis failed: " + result.Error);
            output.Failed = true;
            return;
        }
        try {
            const auto values = CaseValues(rows[i].Scores(1), result.Outcome);
            output.Entry =
                json ? CaseJsonObject(rows[i].Id, values) : CaseCsvRow(rows[i].Id, values);
            for (const NamedValue& value : values)
                if (value.Place != LimitPlace::Exact)
                    output.Notes.push_back(line + BeyondRangeNote(value));
        } catch (const std::exception& e) {  // a number that is not finite
            output.Entry.clear();
            output.Notes.assign(1, line + e.what());
            output.Failed = true;
        }
    };
    AnalyseCases(source->Analyse, rows, threads, messages, progress, formatRow);
    if (bar) bar->Finish(rows.size());

    std::string text = json ? "[" : CaseCsvHeader();
    bool first = true;
    bool failed = !errors.empty();
    for (const RowOutput& output : outputs) {
        for (const std::string& note : output.Notes) messages.WriteLine(note);
        if (output.Failed) {
            failed = true;
            continue;
        }
        if (json) {
            text += first ? "\n" : ",\n";
            text += output.Entry;
        } else {
            text += output.Entry;
        }
        first = false;
    }
    if (json) text += first ? "]\n" : "\n]\n";

    if (!options.OutputPath.empty()) {
        const FileReplaceResult written = ReplaceFileContents(options.OutputPath, text);
        if (!written.Done) {
            messages.ShowError("Cannot write " + options.OutputPath + ": " + written.Reason);
            return kExitFailure;
        }
    } else if (!WriteOutput(out, text, messages)) {
        return kExitFailure;
    }
    return failed ? kExitFailure : kExitSuccess;
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool errIsTerminal) {
    StderrMessages messages(err);
    CliOptions options;
    try {
        options = ParseCommandLine(args);
    } catch (const EUsageError& e) {
        err << "vornex-cli: " << e.what() << "\n\n" << UsageText();
        err.flush();
        return kExitUsage;
    }

    try {
        switch (options.Command) {
            case CliCommand::Help:
                return WriteOutput(out, UsageText(), messages) ? kExitSuccess : kExitFailure;
            case CliCommand::Version:
                return WriteOutput(out, std::string("vornex-cli ") + kVornexVersion + "\n",
                                   messages)
                           ? kExitSuccess
                           : kExitFailure;
            case CliCommand::Report:
            case CliCommand::Example:
                return RunReportCommand(options, out, messages);
            case CliCommand::Cases:
                return RunCasesCommand(options, out, messages, errIsTerminal);
        }
    } catch (const std::exception& e) {
        // Errors of the analysis (a result that is not finite, an argument
        // error of a distribution) end the command with their message.
        messages.ShowError(e.what());
    }
    return kExitFailure;
}
