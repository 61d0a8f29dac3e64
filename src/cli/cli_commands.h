#pragma once

// The commands of vornex-cli, callable in-process: the program's main()
// passes its arguments and standard streams, tests and benchmarks may pass
// string streams.

#include <iosfwd>
#include <string>
#include <vector>

#include "cli_options.h"
#include "stderr_messages.h"

inline constexpr int kExitSuccess = 0;
// A check failed, the matrix is not positive definite, rows of the case
// table were bad, the analysis failed, or the output could not be written.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Runs the program with the arguments that follow its name. Results go to
// out, messages to err; errIsTerminal allows the cases command's progress
// bar. Returns the exit code.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool errIsTerminal);

// The report and example commands (options.Command is Report or Example).
int RunReportCommand(const CliOptions& options, std::ostream& out, StderrMessages& messages);

// The cases command.
int RunCasesCommand(const CliOptions& options, std::ostream& out, StderrMessages& messages,
                    bool showProgress);
