#pragma once

// Files named on the command line for reading (the saved summary
// statistics, the table of cases). Each is read whole, at once, and then
// parsed from that copy. Only a regular file is read: a folder, named pipe
// or device is refused before it is opened. A file that cannot be read is
// reported as "Cannot read PATH: reason".

#include <optional>
#include <string>

#include "user_messages.h"

// A file named on the command line and its whole content.
struct InputFile {
    std::string Path;
    std::string Content;
};

// The file's whole content, or nothing after reporting why it cannot be
// read.
std::optional<InputFile> ReadInputFile(const std::string& path, UserMessages& messages);
