/*
 * Analyses one case on several tests, one input file per test, and writes the combined profile as
 * text, CSV or JSON, with an SVG figure on request. The command line is parsed into options, each
 * file becomes a ProfileAnalysis, and these are joined into one CaseProfile from which every
 * output is made. When a file of correlations between the tests is given, base rates are simulated
 * from it and the profile. Faults in the input files are collected over the whole run and end it
 * before anything is written. Exceptions are turned into messages and exit codes at the outermost
 * function.
 */
#include "profile_command.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <ostream>

#include "analysis_error.h"
#include "analysis_source.h"
#include "cli_commands.h"
#include "csv_table.h"
#include "equation_file.h"
#include "file_replace.h"
#include "input_file.h"
#include "number_text.h"
#include "pasted_matrix.h"
#include "profile_report.h"
#include "profile_svg.h"
#include "profile_table.h"
#include "program_texts.h"
#include "result_output.h"
#include "run_analysis.h"

namespace {

// Messages about one of several files: each starts with the file's name,
// so that the user knows which test of the battery is at fault.
class FileMessages : public UserMessages {
public:
    FileMessages(UserMessages& inner, std::string path)
        : inner_(inner), prefix_(std::move(path) + ": ") {}
    void ShowWarning(const std::string& text) override { inner_.ShowWarning(prefix_ + text); }
    void ShowError(const std::string& text) override { inner_.ShowError(prefix_ + text); }
    void ShowInformation(const std::string& text) override {
        inner_.ShowInformation(prefix_ + text);
    }
    bool AskConfirmation(const std::string& text) override {
        return inner_.AskConfirmation(prefix_ + text);
    }
    void Beep() override { inner_.Beep(); }

private:
    // Held by reference, so the inner messages must outlive this object; the prefix is its own
    // copy.
    UserMessages& inner_;
    std::string prefix_;
};

// One file's analysis; empty after its messages when it fails.
std::optional<ProfileAnalysis> AnalyseFile(const std::string& path, IntervalKind interval,
                                           UserMessages& messages) {
    const std::optional<InputFile> file = ReadInputFile(path, messages);
    if (!file) return std::nullopt;
    const std::string fileName = std::filesystem::path(path).filename().string();
    // The content, not the file's name, decides which of the two analyses runs. Both branches take
    // the same steps: prepare, run, refuse a matrix that is not positive definite, then build the
    // ProfileAnalysis.
    if (IsEquationText(file->Content)) {
        const std::optional<PreparedEquation> prepared =
            PrepareEquationFromFile(*file, interval, {}, CaseScoreUse::Checked, messages);
        if (!prepared) return std::nullopt;
        const EquationOutcome outcome = RunEquationAnalysis(prepared->Equation, messages);
        // Tested before the outcome is used, so that no profile row is built from an analysis that
        // could not be done.
        if (outcome.NotPositiveDefinite) {
            messages.ShowError(kNotPositiveDefiniteMessage);
            return std::nullopt;
        }
        ProfileAnalysis analysis = MakeProfileAnalysis(prepared->Equation, outcome, fileName);
        // Set afterwards because MakeProfileAnalysis is given only the file name. front() needs
        // Names to hold at least one entry.
        analysis.Name = prepared->Names.front();
        return analysis;
    }
    const std::optional<PreparedAnalysis> prepared =
        PrepareFromFile(*file, interval, {}, CaseScoreUse::Checked, messages);
    if (!prepared) return std::nullopt;
    const AnalysisOutcome outcome = RunAnalysis(prepared->Stats, messages);
    if (outcome.NotPositiveDefinite) {
        messages.ShowError(kNotPositiveDefiniteMessage);
        return std::nullopt;
    }
    ProfileAnalysis analysis = MakeProfileAnalysis(prepared->Stats, outcome, fileName);
    analysis.Name = prepared->Names.front();
    return analysis;
}

// The tests' correlation matrix from its file, by the matrix form's paste
// rules (the lower triangle with or without its diagonal, or the full
// matrix, in the order of the files), checked as the base rates need it
// (correlations within [-1, 1], positive definite); empty after a message.
std::optional<TestCorrelations> ReadTestCorrelations(const std::string& path, int tests,
                                                     UserMessages& messages) {
    // tests is the number of files on the command line; a single test has no other to correlate
    // with.
    if (tests < 2) {
        messages.ShowError("--test-correlations needs at least two tests");
        return std::nullopt;
    }
    const std::optional<InputFile> file = ReadInputFile(path, messages);
    if (!file) return std::nullopt;
    const PastedMatrix matrix = ParsePastedMatrix(file->Content, tests);
    if (!matrix.Accepted) {
        messages.ShowError(path +
                           ": the tests' correlation matrix cannot be read: " + matrix.Problem);
        return std::nullopt;
    }
    // A matrix that cannot be one of correlations, or is not positive
    // definite, is named with its file, as every other file at fault is.
    TestCorrelations correlations{matrix.Size, matrix.Values};
    try {
        // The factor itself is not used here: the call is made for the exception it throws when
        // the matrix cannot serve, so that the fault is reported before any simulation starts.
        CholeskyFactor(correlations);
    } catch (const EAnalysisError& e) {
        messages.ShowError(path + ": " + e.what());
        return std::nullopt;
    }
    return correlations;
}

// An output file that is one of the inputs would destroy it.
bool CheckFigureIsNoInput(const ProfileOptions& options, UserMessages& messages) {
    // Without a figure there is nothing that could overwrite an input.
    if (options.FigurePath.empty()) return true;
    std::vector<std::string> inputs = options.Files;
    if (!options.TestCorrelationsPath.empty()) inputs.push_back(options.TestCorrelationsPath);
    for (const std::string& input : inputs) {
        std::error_code error;
        // equivalent compares the files themselves and not the spelling of the paths, so "a.txt"
        // and "./a.txt" match, as does a link to the input. For a figure that does not exist yet
        // it returns false and sets error, which is left unread because a new file replaces no
        // input.
        if (std::filesystem::equivalent(options.FigurePath, input, error)) {
            messages.ShowError("Cannot write " + options.FigurePath + ": it is the input file " +
                               input + ", which the figure would replace");
            return false;
        }
    }
    return true;
}

// Every line gets a newline, the last one too; no lines give an empty text.
std::string JoinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

// The values of a row as the report command writes the case's: the same
// keys and the same numbers.
std::vector<NamedValue> RowValues(const ProfileRow& row) {
    // Only the members set below come from the row; the others stay as a newly made
    // EquationOutcome has them, so CaseValues must not be made to depend on them without filling
    // them here.
    EquationOutcome outcome;
    outcome.Case = row.Case;
    outcome.PredictedScore = row.Predicted;
    outcome.StandardErrorForCase = row.StandardErrorForCase;
    return CaseValues(row.Obtained, outcome, row.Interval);
}

// A value that is undefined, or whose place is not Exact, becomes null. The test comes first, so
// FormatNumber sees only the remaining values, and it still throws if one of those is not finite.
std::string JsonNumber(const NamedValue& value) {
    return value.Defined && value.Place == LimitPlace::Exact ? FormatNumber(value.Value, value.Key)
                                                             : "null";
}

}  // namespace

// Reads options and files in any order and throws EUsageError at the first fault. Checks that need
// the complete list of files wait until the loop is done.
ProfileOptions ParseProfileCommandLine(const std::vector<std::string>& args, bool& help) {
    ProfileOptions options;
    help = false;
    bool optionsEnded = false;
    // args[0] is passed over without being looked at.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is shorter than two characters and so counts as a file, as does everything
        // after "--", even a name that starts with a dash.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.Files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            // Returns before the checks at the end, so that help can be asked for without naming a
            // file. Options read so far are dropped.
            help = true;
            return ProfileOptions{};
        }
        OptionArgument option(args, i);
        const std::string& name = option.Name();
        const auto takeValue = [&option] { return option.TakeValue(); };
        if (name == "--interval") {
            const std::string text = takeValue();
            bool known = false;
            // The accepted words are those of IntervalName, while the error message below spells
            // them out; a new kind has to be added to this list and to the message.
            for (IntervalKind kind :
                 {IntervalKind::TwoSided, IntervalKind::OneSidedLower, IntervalKind::OneSidedUpper})
                if (text == IntervalName(kind)) {
                    options.Interval = kind;
                    known = true;
                }
            if (!known)
                throw EUsageError(
                    "--interval must be two-sided, one-sided-lower or one-sided-upper, not \"" +
                    text + "\"");
        } else if (name == "--format") {
            const std::string text = takeValue();
            if (text == "text")
                options.Format = OutputFormat::Text;
            else if (text == "csv")
                options.Format = OutputFormat::Csv;
            else if (text == "json")
                options.Format = OutputFormat::Json;
            else
                throw EUsageError("--format must be text, csv or json for profile, not \"" + text +
                                  "\"");
        } else if (name == "--impairment") {
            // "below", "above", or a comma-separated list of them, one per file.
            const std::string text = takeValue();
            // A repeated --impairment replaces the earlier list instead of adding to it.
            options.Directions.clear();
            std::size_t start = 0;
            for (;;) {
                const std::size_t comma = text.find(',', start);
                // For "below,above" the first round takes 5 characters from 0 and the second
                // starts at 6. There comma is npos, and npos - start is still far more than what
                // is left, so substr takes the rest of the text.
                const std::string word = text.substr(start, comma - start);
                if (word == "below")
                    options.Directions.push_back(ImpairmentDirection::BelowPrediction);
                else if (word == "above")
                    options.Directions.push_back(ImpairmentDirection::AbovePrediction);
                else
                    throw EUsageError(
                        "--impairment must be below or above, or a list of them separated by "
                        "commas, one per file, not \"" +
                        text + "\"");
                if (comma == std::string::npos) break;
                // After a trailing comma start equals the text's size, which substr still accepts;
                // it gives an empty word, and that is refused like any other unknown word.
                start = comma + 1;
            }
        } else if (name == "--figure") {
            options.FigurePath = takeValue();
            // An empty path is how the options say that no figure is wanted, so an empty value
            // must not get through as if the option had not been given.
            if (options.FigurePath.empty()) throw EUsageError("--figure needs a path");
        } else if (name == "--test-correlations") {
            options.TestCorrelationsPath = takeValue();
            if (options.TestCorrelationsPath.empty())
                throw EUsageError("--test-correlations needs a path");
        } else {
            throw EUsageError("unknown option " + arg + " for profile");
        }
    }
    if (options.Files.empty())
        throw EUsageError("profile takes one or more files (FILE...), but 0 given");
    // No direction, one for all files, or exactly one per file: three files accept 0, 1 or 3.
    // RunProfileCommand indexes the list by file and relies on this.
    if (options.Directions.size() > 1 && options.Directions.size() != options.Files.size())
        throw EUsageError("--impairment lists " + std::to_string(options.Directions.size()) +
                          " directions for " + std::to_string(options.Files.size()) + " files");
    return options;
}

// Builds the document by hand, so commas and brackets have to be kept balanced here. Names and
// keys go through JsonString, and non-integer numbers through FormatNumber, which throws rather
// than write something that is not JSON.
std::string ProfileJson(const CaseProfile& profile, const std::optional<BaseRates>& rates) {
    std::string json =
        "{\n  \"criterion\": {\"one_tailed_p_below\": " + FormatNumber(profile.Alpha, "alpha") +
        "},\n  \"tests\": [\n";
    for (std::size_t i = 0; i < profile.Rows.size(); ++i) {
        const ProfileRow& row = profile.Rows[i];
        json +=
            "    {\"test\": " + JsonString(row.Name) + ", \"file\": " + JsonString(row.FileName);
        // The keys and their order are those CaseValues returns, each appended with its own
        // leading comma after "file".
        for (const NamedValue& value : RowValues(row))
            json += ", " + JsonString(value.Key) + ": " + JsonNumber(value);
        json += std::string(", \"impairment\": \"") + ImpairmentDirectionWord(row.Direction) +
                "\", \"abnormal\": " + (row.Abnormal ? "true" : "false") + "}";
        // JSON allows no comma after the last element, so only the rows before it get one.
        json += i + 1 < profile.Rows.size() ? ",\n" : "\n";
    }
    json += "  ],\n  \"abnormal_count\": " + std::to_string(profile.AbnormalCount) + ",\n";
    // The key is written even without base rates, as null, so that a reader finds the same
    // top-level keys in each document.
    if (!rates) {
        json += "  \"base_rates\": null\n}\n";
        return json;
    }
    json += "  \"base_rates\": {\n    \"draws\": " + std::to_string(rates->Draws) +
            ",\n    \"seed\": " + std::to_string(rates->Seed) +
            ",\n    \"normal_threshold\": " + FormatNumber(rates->NormalThreshold, "threshold") +
            ",\n    \"at_least\": [\n";
    // Entry j stands for j + 1 or more abnormal results, so index 0 is written as "abnormal": 1.
    // StandardErrorPercent is read with the same index and must be at least as long as
    // AtLeastPercent.
    for (std::size_t j = 0; j < rates->AtLeastPercent.size(); ++j) {
        json += "      {\"abnormal\": " + std::to_string(j + 1) +
                ", \"percentage\": " + FormatNumber(rates->AtLeastPercent[j], "percentage") +
                ", \"monte_carlo_se\": " +
                FormatNumber(rates->StandardErrorPercent[j], "monte_carlo_se") + "}";
        json += j + 1 < rates->AtLeastPercent.size() ? ",\n" : "\n";
    }
    json += "    ]\n  }\n}\n";
    return json;
}

// Returns an exit code for the faults it reports itself; exceptions from the later steps, such as
// a number that is not finite, pass through to RunProfileCli.
int RunProfileCommand(const ProfileOptions& options, std::ostream& out, StderrMessages& messages) {
    // Done before any analysis, so that a clash is reported at once and the input is still whole.
    if (!CheckFigureIsNoInput(options, messages)) return kExitFailure;

    // Every file is analysed, so that one run names every file at fault.
    std::vector<ProfileAnalysis> analyses;
    bool failed = false;
    for (std::size_t i = 0; i < options.Files.size(); ++i) {
        const std::string& path = options.Files[i];
        FileMessages fileMessages(messages, path);
        std::optional<ProfileAnalysis> analysis;
        // Caught for each file separately: an exception that left the loop would hide the faults
        // of the files after it.
        try {
            analysis = AnalyseFile(path, options.Interval, fileMessages);
        } catch (const std::exception& e) {  // an analysis that cannot give finite numbers
            fileMessages.ShowError(e.what());
        }
        if (!analysis) {
            failed = true;
            continue;
        }
        // A single direction serves all files; otherwise i, the index of the file, picks its own.
        // With no --impairment the direction set by MakeProfileAnalysis stays.
        if (!options.Directions.empty())
            analysis->Direction = options.Directions[options.Directions.size() == 1 ? 0 : i];
        analyses.push_back(std::move(*analysis));
    }
    std::optional<TestCorrelations> correlations;
    if (!options.TestCorrelationsPath.empty()) {
        // Read even when an analysis has failed, so its faults show in the same run. The size
        // expected is the number of files, not of analyses that succeeded, and the plain messages
        // are passed because the function puts the path in front itself.
        correlations = ReadTestCorrelations(options.TestCorrelationsPath,
                                            static_cast<int>(options.Files.size()), messages);
        failed = failed || !correlations;
    }
    // Beyond this point there is one analysis per file, in the order of the command line, which is
    // also the order of the rows and columns of the correlation matrix.
    if (failed) return kExitFailure;

    const CaseProfile profile = MakeCaseProfile(analyses);
    std::optional<BaseRates> rates;
    if (correlations) rates = SimulateBaseRates(*correlations, profile);

    // The whole text is built before the figure or standard output is touched, so an exception
    // while formatting leaves neither half written.
    std::string text;
    switch (options.Format) {
        case OutputFormat::Csv:
            text = ProfileCsv(profile);
            // Said through messages and not in the text, so that the CSV holds nothing but the
            // table.
            if (rates)
                messages.WriteLine(
                    "the base rates are written in the text and json formats, not in csv");
            break;
        case OutputFormat::Json:
            text = ProfileJson(profile, rates);
            break;
        case OutputFormat::Text: {
            std::vector<std::string> lines;
            AppendProfileReport(lines, kProgramTitle, profile, rates);
            text = JoinedLines(lines);
            break;
        }
    }
    // The figure comes before the results: if it cannot be written, the command fails with nothing
    // on standard output.
    if (!options.FigurePath.empty()) {
        // A pipe or a device (the shell's >(...), /dev/stdout) takes the
        // figure as it comes, as --output does; a file is replaced whole.
        const FileReplaceResult written = ReplaceFileContents(
            options.FigurePath, ProfileSvg(profile), SpecialTarget::WriteDirectly);
        if (!written.Done) {
            messages.ShowError("Cannot write " + options.FigurePath + ": " + written.Reason);
            return kExitFailure;
        }
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Buffered output may fail only when it is flushed, for example on a full disk, so the stream
    // is tested after this.
    out.flush();
    if (!out) {
        messages.ShowError(std::string("Cannot write the results to standard output: ") +
                           std::strerror(errno));
        return kExitFailure;
    }
    return kExitSuccess;
}

// Maps the ways a run can end to exit codes: a usage error prints its message and the usage text
// to err and gives kExitUsage, while any std::exception from the command itself is shown as an
// error and gives kExitFailure.
int RunProfileCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    StderrMessages messages(err);
    ProfileOptions options;
    bool help = false;
    try {
        options = ParseProfileCommandLine(args, help);
    } catch (const EUsageError& e) {
        err << "vornex-cli: " << e.what() << "\n\n" << UsageText();
        err.flush();
        return kExitUsage;
    }
    // Help that was asked for is a result and goes to out, unlike the usage text after an error;
    // if it cannot be written, the exit code says so.
    if (help) {
        const std::string usage = UsageText();
        out << usage;
        out.flush();
        return out ? kExitSuccess : kExitFailure;
    }
    try {
        return RunProfileCommand(options, out, messages);
    } catch (const std::exception& e) {
        messages.ShowError(e.what());
    }
    return kExitFailure;
}
