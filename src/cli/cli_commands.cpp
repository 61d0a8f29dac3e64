#include "cli_commands.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "analysis_error.h"
#include "analysis_source.h"
#include "case_batch.h"
#include "case_result_writer.h"
#include "csv_table.h"
#include "equation_file.h"
#include "equation_report.h"
#include "input_file.h"
#include "number_text.h"
#include "profile_command.h"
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
void WarnWhenHeaderLooksLikeCase(const std::optional<CsvRecord>& header, int variableCount,
                                 StderrMessages& messages) {
    if (!header || header->Error ||
        header->Fields.size() != static_cast<std::size_t>(variableCount) + 1)
        return;
    for (std::size_t f = 1; f < header->Fields.size(); ++f)
        if (!ParseCsvNumber(header->Fields[f].Text)) return;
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
        for (const NamedValue& value :
             CaseValues(equation.CaseScores(1), outcome, equation.Interval))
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

// An --output that names one of the command's input files, under any
// name (a link, another path), would replace it: it is refused before
// anything is read or written.
bool CheckOutputIsNoInput(const CliOptions& options, StderrMessages& messages) {
    if (options.OutputPath.empty()) return true;
    for (const std::string& input : {options.SummaryFile, options.CasesFile}) {
        std::error_code error;  // a file that does not exist is no input
        if (std::filesystem::equivalent(options.OutputPath, input, error)) {
            messages.ShowError("Cannot write " + options.OutputPath + ": it is the input file " +
                               input + ", which the results would replace");
            return false;
        }
    }
    return true;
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
        for (const NamedValue& value : CaseValues(stats.CaseScores(1), outcome, stats.Interval))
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
    if (!CheckOutputIsNoInput(options, messages)) return kExitFailure;
    const std::optional<CaseSource> source =
        PrepareCaseSource(options.SummaryFile, options.Interval, messages);
    if (!source) return kExitFailure;
    const int variableCount = source->VariableCount;

    // The table is read in pieces as its rows are analysed, in one pass,
    // so that memory stays flat however long it is and the first results
    // come after the first rows. A row that cannot be read is reported in
    // the table's order, among the notes of the rows around it.
    const std::unique_ptr<InputStream> table = OpenInputStream(options.CasesFile, messages);
    if (!table) return kExitFailure;
    CaseTableReader reader(table->Stream, variableCount, source->Names);
    std::vector<std::string> trailing;  // messages of records after the last row
    std::optional<CaseRow> first = reader.NextWithErrors(trailing);
    WarnWhenHeaderLooksLikeCase(reader.Header(), variableCount, messages);
    bool failed = false;

    CaseResultWriter writer(out, options.OutputPath, options.Format == OutputFormat::Json);
    if (!writer.Begin()) {
        messages.ShowError(writer.Error());
        return kExitFailure;
    }

    // The number of rows is known only at the end: the bar's total is
    // estimated from the share of the file read so far.
    std::atomic<std::uintmax_t> consumed{0};
    std::unique_ptr<ProgressBar> bar;
    std::function<void(std::size_t)> progress;
    if (showProgress && !options.Quiet && first) {
        bar = std::make_unique<ProgressBar>(messages, 1);
        progress = [&bar, &consumed, size = table->Size](std::size_t done) {
            // The rows read so far, scaled by the share of the file they
            // took; at least one more than done until the end.
            const std::uintmax_t read = consumed.load(std::memory_order_relaxed);
            const double estimate = read > 0
                                        ? static_cast<double>(done) * static_cast<double>(size) /
                                              static_cast<double>(read)
                                        : 0.0;
            bar->SetTotal(std::max<std::size_t>(done + 1, static_cast<std::size_t>(estimate)));
            bar->Update(done);
        };
    }
    const unsigned threads = options.Threads > 0 ? options.Threads : DefaultThreadCount();
    const bool json = options.Format == OutputFormat::Json;

    const CaseRowSource next = [&] {
        std::optional<CaseRow> row;
        if (first) {
            row = std::move(first);
            first.reset();
        } else {
            row = reader.NextWithErrors(trailing);
        }
        consumed.store(reader.Consumed(), std::memory_order_relaxed);
        return row;
    };
    // Each row's output, and the lines it adds to stderr, are made on the
    // thread that analysed the row (writing fifteen 17-digit numbers costs
    // about a third as much as the analysis), then written in row order.
    const IntervalKind interval = options.Interval;
    const CaseRowFormat format = [json, interval](const CaseRow& row, const CaseRowResult& result) {
        CaseRowOutput output;
        output.Notes = row.ErrorsBefore;
        output.ReadFailed = !row.ErrorsBefore.empty();
        const std::string line = "line " + std::to_string(row.Line) + ": ";
        if (!result.Succeeded) {
            output.Notes.push_back(line + "the analysis failed: " + result.Error);
            output.Failed = true;
            return output;
        }
        try {
            const auto values = CaseValues(row.Scores(1), result.Outcome, interval);
            output.Entry = json ? CaseJsonObject(row.Id, values) : CaseCsvRow(row.Id, values);
            for (const NamedValue& value : values)
                if (value.Place != LimitPlace::Exact)
                    output.Notes.push_back(line + BeyondRangeNote(value));
        } catch (const std::exception& e) {  // a number that is not finite
            output.Entry.clear();
            output.Notes.resize(row.ErrorsBefore.size());
            output.Notes.push_back(line + e.what());
            output.Failed = true;
        }
        return output;
    };
    const CaseRowSink sink = [&](const CaseRowOutput& output) {
        for (const std::string& note : output.Notes) messages.WriteLine(note);
        failed = failed || output.ReadFailed;
        if (output.Failed) {
            failed = true;
            return true;
        }
        return writer.Add(output.Entry);
    };
    const std::size_t delivered =
        StreamCases(source->Analyse, next, threads, messages, progress, format, sink);
    for (const std::string& error : trailing) messages.WriteLine(error);
    failed = failed || !trailing.empty();
    if (reader.ReadFailed()) {
        // The rows before the fault were analysed; the rest are missing.
        messages.ShowError("Cannot read " + table->Path + ": " + std::strerror(EIO) +
                           " (the table could not be read to its end)");
        failed = true;
    }
    if (bar) {
        bar->SetTotal(delivered);
        bar->Finish(delivered);
    }

    if (!writer.Finish()) {
        messages.ShowError(writer.Error());
        return kExitFailure;
    }
    return failed ? kExitFailure : kExitSuccess;
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool errIsTerminal) {
    // The profile command takes several files and options of its own.
    if (!args.empty() && args[0] == "profile") return RunProfileCli(args, out, err);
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
