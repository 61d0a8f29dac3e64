#pragma once

// The command line of vornex-cli: its commands, their options, and the
// usage text shown by --help and after a usage error.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis_types.h"

enum class CliCommand { Report, Cases, Example, Help, Version };

enum class OutputFormat { Text, Json, Csv };

struct CliOptions {
    CliCommand Command = CliCommand::Help;
    std::string SummaryFile;  // report, cases: a saved summary-statistics file or an equation file
    std::string CasesFile;    // cases: the table of cases
    IntervalKind Interval = IntervalKind::TwoSided;
    std::vector<std::string> Notes;            // report, example: one entry per line of notes
    OutputFormat Format = OutputFormat::Text;  // text for report/example, csv for cases
    std::string OutputPath;                    // cases: empty means standard output
    unsigned Threads = 0;                      // cases: 0 means one per processor
    bool Quiet = false;                        // cases: no progress bar
};

// Wrong usage: an unknown command or option, a missing or malformed value,
// or the wrong number of file arguments. The program prints the message
// and the usage text and ends with exit code 2.
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One option of a command line, "--name VALUE" or "--name=VALUE", at
// args[i]: its name, and its value on request, from after the "=" or from
// the next argument, which i then moves past.
class OptionArgument {
public:
    OptionArgument(const std::vector<std::string>& args, std::size_t& i);
    const std::string& Name() const { return name_; }
    // True when the value came with the name ("--name=VALUE").
    bool HasAttachedValue() const { return value_.has_value(); }
    // The value; throws EUsageError when there is none.
    std::string TakeValue();

private:
    const std::vector<std::string>& args_;
    std::size_t& i_;
    std::string name_;
    std::optional<std::string> value_;
};

// The largest --threads value accepted.
inline constexpr unsigned kMaxThreads = 1024;

// Parses the arguments that follow the program name. Throws EUsageError.
CliOptions ParseCommandLine(const std::vector<std::string>& args);

// The usage text, ended by a line feed.
std::string UsageText();

// The --interval spelling of an interval kind ("two-sided", ...).
const char* IntervalName(IntervalKind kind);
