#pragma once

// Files named on the command line for reading (the saved summary
// statistics, the table of cases). A file that is missing, is a folder or
// cannot be read is reported as "Cannot read PATH: reason".

#include <optional>
#include <string>

#include "user_messages.h"

// True when path names a file that can be opened for reading; otherwise
// reports why not and gives false.
bool CheckInputFile(const std::string& path, UserMessages& messages);

// The file's whole content, or nothing after reporting why it cannot be
// read.
std::optional<std::string> ReadInputFile(const std::string& path, UserMessages& messages);
