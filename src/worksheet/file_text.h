#pragma once

// An input file read whole, at once. The readers of the saved files parse
// this one copy, so a file rewritten by another program while it is read
// gives either its old or its new content to the parse, never a mixture of
// lines read at different times. Only a regular file is opened: a named
// pipe would wait for a writer, and a device or folder is no data file.

#include <filesystem>
#include <string>

struct FileText {
    enum class Outcome {
        Read,      // Text holds the file's bytes
        NotFound,  // nothing at the path
        Refused,   // not a regular file, or it could not be read: Reason says why
    };
    Outcome Result = Outcome::NotFound;
    std::string Text;
    std::string Reason;  // e.g. "Is a directory", "Permission denied"
};

// Reads the file at path when it is a regular file (a symbolic link is
// followed). Anything else is refused before it is opened: a folder with
// the reason "Is a directory", a named pipe, device or socket with "it is
// a named pipe (FIFO), not a regular file" and the like.
FileText ReadFileText(const std::filesystem::path& path);
