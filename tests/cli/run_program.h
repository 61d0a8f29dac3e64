#pragma once

// Runs a program with arguments, captures its standard output, standard
// error and exit code. Used by the command line's end-to-end tests.

#include <string>
#include <vector>

struct ProgramRun {
    int ExitCode = -1;  // the exit status, or 128 + the signal that ended it
    std::string Out;
    std::string Err;
};

// Runs program with args (without the program name), standard input from
// /dev/null. When errOnTerminal is true, standard error is a pseudo-
// terminal, so the program sees a terminal there; Err then holds what it
// drew on it.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      bool errOnTerminal = false);
