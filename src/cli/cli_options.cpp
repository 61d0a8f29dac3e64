/*
 * Turns the arguments after the program name into a CliOptions value, and holds the wording that
 * describes them to the user. The first argument picks the command, which settles the default
 * format, the options accepted and the number of files. One loop then sorts the remaining
 * arguments into files and options, and the files are counted only after it. OptionArgument shares
 * the loop's index by reference, so taking a separate value also moves the loop past it. Faults
 * leave as EUsageError, so a caller never receives half-filled options.
 */
#include "cli_options.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

// Compares text with IntervalName's own spellings, so that parsing and printing cannot drift
// apart. The match is exact: "Two-Sided" gives nothing. A new kind has to be added to this list as
// well as to IntervalName.
std::optional<IntervalKind> ParseInterval(std::string_view text) {
    for (IntervalKind kind :
         {IntervalKind::TwoSided, IntervalKind::OneSidedLower, IntervalKind::OneSidedUpper})
        if (text == IntervalName(kind)) return kind;
    return std::nullopt;
}

// std::from_chars ignores the locale and skips no blanks, and for an unsigned value it accepts
// neither a plus nor a minus sign, so " 8", "+8" and "-8" are refused.
unsigned ParseThreadCount(const std::string& text) {
    unsigned value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // The test of ptr catches trailing text: for "8x" the conversion succeeds with 8 but stops
    // before the x. A number too large for unsigned sets ec. Zero is refused because CliOptions
    // uses it for one thread per processor.
    if (text.empty() || ec != std::errc() || ptr != last || value < 1 || value > kMaxThreads)
        throw EUsageError("--threads needs a whole number from 1 to " +
                          std::to_string(kMaxThreads) + ", not \"" + text + "\"");
    return value;
}

// Splits a --notes value at its line breaks (CR LF, CR or LF), so that each
// report line holds one line of text.
void AppendNoteLines(const std::string& text, std::vector<std::string>& notes) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            notes.push_back(line);
            line.clear();
            // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line:
            // "a\r\nb" gives "a" and "b".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    // The text after the last break is kept even when it is empty, so "a\n" gives "a" and an empty
    // line, and an empty value gives one empty line.
    notes.push_back(line);
}

}  // namespace

// TwoSided leaves the switch by break, so the final return serves it and any value outside the
// enumeration. The result points to a string literal and needs no freeing.
const char* IntervalName(IntervalKind kind) {
    switch (kind) {
        case IntervalKind::OneSidedLower:
            return "one-sided-lower";
        case IntervalKind::OneSidedUpper:
            return "one-sided-upper";
        case IntervalKind::TwoSided:
            break;
    }
    return "two-sided";
}

// The thread limit is inserted from kMaxThreads, the constant ParseThreadCount checks against, so
// the help follows when the limit changes.
std::string UsageText() {
    return "Usage:\n"
           "  vornex-cli report FILE [--interval KIND] [--notes TEXT]... [--format text|json]\n"
           "  vornex-cli cases FILE CASES.csv [--interval KIND] [--format csv|json]\n"
           "                   [--output PATH] [--threads N] [--quiet]\n"
           "  vornex-cli example [--interval KIND] [--notes TEXT]... [--format text|json]\n"
           "  vornex-cli profile FILE... [--interval KIND] [--format text|csv|json]\n"
           "                   [--impairment below|above|LIST] [--figure OUT.svg]\n"
           "                   [--test-correlations MATRIX]\n"
           "  vornex-cli --help | --version\n"
           "\n"
           "Commands:\n"
           "  report    analyse the case held in FILE\n"
           "  cases     apply FILE's regression equation to every row of CASES.csv\n"
           "  example   analyse the built-in example (also in examples/memory.txt)\n"
           "  profile   the profile of one case across a battery, one FILE per test\n"
           "\n"
           "Options:\n"
           "  --interval KIND  two-sided (default), one-sided-lower or one-sided-upper\n"
           "  --notes TEXT     a line of notes for the report; may be repeated\n"
           "  --format F       report, example: text (default) or json;\n"
           "                   cases: csv (default) or json;\n"
           "                   profile: text (default), csv (the tests only) or json\n"
           "  --output PATH    cases: write the results to PATH instead of standard output\n"
           "                   (never one of the input files; a pipe or device is written\n"
           "                   to, a file replaced only once all results are written)\n"
           "  --threads N      cases: analyse on N threads, from 1 to " +
           std::to_string(kMaxThreads) +
           " (default: one\n"
           "                   per processor)\n"
           "  --quiet          cases: no progress bar\n"
           "  --impairment D   profile: a result is abnormal when its one-tailed p is\n"
           "                   below 0.05 and the case lies below (default) or above\n"
           "                   the predicted score; one word for every test, or a\n"
           "                   list such as below,below,above with one per FILE\n"
           "  --figure PATH    profile: also write the profile's figure as SVG to PATH\n"
           "  --test-correlations MATRIX\n"
           "                   profile: the tests' correlations in the normative\n"
           "                   sample, in the order of the files (lower triangle with\n"
           "                   or without the diagonal, or the full matrix); gives the\n"
           "                   percentage of healthy people with as many abnormal\n"
           "                   results (Monte Carlo, 1000000 draws, fixed seed)\n"
           "  --help           show this text\n"
           "  --version        show the program's version\n"
           "\n"
           "FILE is a summary-statistics file as the desktop program saves it, or an\n"
           "equation file, whose first line is \"Vornex published regression equation\".\n"
           "\n"
           "CASES.csv: a header line, then one line per case: an id followed by the\n"
           "case's scores, criterion first, in FILE's variable order (numbers with a\n"
           "full stop). Results are written in input order as they are finished.\n"
           "\n"
           "One-sided limits: a one-sided-lower interval defines only the lower limits\n"
           "(percentage_lower, zop_lower), a one-sided-upper interval only the upper\n"
           "ones; the other limit of each pair is null in JSON and empty in CSV.\n"
           "\n"
           "Z-OP = D / (s_y sqrt(1 - R^2)), D the obtained minus the predicted score.\n"
           "Its limits are sqrt(c) delta, where delta makes t = (D / s_e) / sqrt(c) the\n"
           "97.5% (lower limit) or 2.5% (upper limit) point of the non-central t with\n"
           "N - k - 1 df (95% and 5% one-sided), c = 1/N + z'R^-1 z / (N - 1) for the\n"
           "case's predictor z scores z. The limits rest on the standard error of\n"
           "estimate s_e, the estimate on s_y sqrt(1 - R^2) = s_e sqrt((N - k - 1) /\n"
           "(N - 1)): with very few df the estimate can lie outside its own limits.\n"
           "\n"
           "Names and ids are written as the files hold them. JSON output escapes control\n"
           "characters (as \\n, \\t or \\u00XX) and replaces bytes that are not UTF-8 with\n"
           "U+FFFD; CSV output keeps the bytes and quotes such fields.\n"
           "\n"
           "Exit codes: 0 success, 1 an input or analysis error, 2 wrong usage.\n";
}

// Keeps references to args and i, so both must outlive this object. Only the first "=" separates
// name from value: "--output=a=b" gives the name "--output" and the value "a=b".
OptionArgument::OptionArgument(const std::vector<std::string>& args, std::size_t& i)
    : args_(args), i_(i), name_(args[i]) {
    if (const auto equals = name_.find('='); equals != std::string::npos) {
        // Copied before the erase below cuts it off name_. "--output=" yields a value that is
        // present but empty, which is different from having none.
        value_ = name_.substr(equals + 1);
        name_.erase(equals);
    }
}

// An attached value leaves the index alone; otherwise the next argument is taken whatever it looks
// like, so "--notes --quiet" makes "--quiet" the note. Call it once per option, since a second
// call without an attached value would take a further argument.
std::string OptionArgument::TakeValue() {
    if (value_) return *value_;
    if (i_ + 1 >= args_.size()) throw EUsageError(name_ + " needs a value");
    return args_[++i_];
}

CliOptions ParseCommandLine(const std::vector<std::string>& args) {
    CliOptions options;
    if (args.empty()) throw EUsageError("no command given");

    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        options.Command = CliCommand::Help;
        if (args.size() > 1) throw EUsageError("--help takes no arguments");
        return options;
    }
    if (command == "--version") {
        options.Command = CliCommand::Version;
        if (args.size() > 1) throw EUsageError("--version takes no arguments");
        return options;
    }
    std::size_t fileCount = 0;
    if (command == "report") {
        options.Command = CliCommand::Report;
        fileCount = 1;
    } else if (command == "cases") {
        options.Command = CliCommand::Cases;
        // Set before the loop, so that a --format option can still override it.
        options.Format = OutputFormat::Csv;
        fileCount = 2;
    } else if (command == "example") {
        options.Command = CliCommand::Example;
    } else {
        throw EUsageError("unknown command \"" + command + "\"");
    }
    const bool isCases = options.Command == CliCommand::Cases;

    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty argument count as files, as does everything after "--", which
        // lets a file name begin with a dash.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Help wins over what was parsed so far and skips the file count, but a fault in an
        // earlier argument has already been thrown by then.
        if (arg == "--help" || arg == "-h") {
            options = CliOptions{};
            options.Command = CliCommand::Help;
            return options;
        }
        // --name VALUE or --name=VALUE
        OptionArgument option(args, i);
        const std::string& name = option.Name();
        // Called only inside a matching branch, so an unknown option at the end of the line is
        // reported as unknown and not as lacking a value.
        const auto takeValue = [&option] { return option.TakeValue(); };

        if (name == "--interval") {
            const std::string text = takeValue();
            const auto kind = ParseInterval(text);
            if (!kind)
                throw EUsageError(
                    "--interval must be two-sided, one-sided-lower or "
                    "one-sided-upper, not \"" +
                    text + "\"");
            options.Interval = *kind;
        } else if (name == "--format") {
            const std::string text = takeValue();
            if (text == "json")
                options.Format = OutputFormat::Json;
            else if (text == "text" && !isCases)
                options.Format = OutputFormat::Text;
            else if (text == "csv" && isCases)
                options.Format = OutputFormat::Csv;
            else
                throw EUsageError(std::string("--format must be ") +
                                  (isCases ? "csv or json" : "text or json") + " for " + command +
                                  ", not \"" + text + "\"");
        } else if (name == "--notes" && !isCases) {
            // Repeated --notes options add up, whereas a repeated --interval or --format keeps the
            // last value.
            AppendNoteLines(takeValue(), options.Notes);
        } else if (name == "--output" && isCases) {
            options.OutputPath = takeValue();
            // An empty OutputPath stands for standard output, so an empty value given explicitly
            // is refused here.
            if (options.OutputPath.empty()) throw EUsageError("--output needs a path");
        } else if (name == "--threads" && isCases) {
            options.Threads = ParseThreadCount(takeValue());
        } else if (name == "--quiet" && isCases && !option.HasAttachedValue()) {
            // With a value attached, as in "--quiet=yes", the condition fails and the option ends
            // in the unknown branch.
            options.Quiet = true;
        } else {
            // Also reached by an option that belongs to another command, such as --threads with
            // report, hence the command in the message.
            throw EUsageError("unknown option " + arg + " for " + command);
        }
    }

    if (files.size() != fileCount) {
        // Indexed by fileCount, which is 0, 1 or 2 here; a command taking more files needs a
        // further entry.
        static const char* const kExpected[] = {"no file", "one file (FILE)",
                                                "two files (FILE CASES.csv)"};
        throw EUsageError(command + " takes " + kExpected[fileCount] + ", but " +
                          std::to_string(files.size()) + " given");
    }
    if (fileCount >= 1) options.SummaryFile = files[0];
    if (fileCount >= 2) options.CasesFile = files[1];
    return options;
}
