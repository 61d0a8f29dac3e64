#pragma once

// Files named on the command line for reading (the saved summary
// statistics, the table of cases). A file of summary statistics or of an
// equation is read whole, at once, and then parsed from that copy; the
// table of cases is read in pieces as its rows are analysed. Only a regular file is read: a folder,
// named pipe or device is refused before it is opened. A file that cannot be read is reported as
// "Cannot read PATH: reason".

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "file_text.h"
#include "user_messages.h"

// A file named on the command line, open to be read in pieces (the table
// of cases, which may be of any size), and its size when it was opened.
struct InputStream {
    std::string Path;
    std::ifstream Stream;
    std::uintmax_t Size = 0;
};

// The file open for reading, or nothing after reporting why it cannot be
// read, with the same rules and messages as ReadInputFile but no limit.
std::unique_ptr<InputStream> OpenInputStream(const std::string& path, UserMessages& messages);

// A file named on the command line and its whole content.
struct InputFile {
    std::string Path;
    std::string Content;
};

// The file's whole content, or nothing after reporting why it cannot be
// read. A file larger than limit is refused before it is read, naming its
// size and the limit.
std::optional<InputFile> ReadInputFile(const std::string& path, UserMessages& messages,
                                       std::uintmax_t limit = kLargestDataFile);
