// vornex-cli: the command-line front end. See cli_commands.h.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli_commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunCli(args, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
