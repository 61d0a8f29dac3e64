#pragma once

// An input file read whole, at once. The readers of the saved files parse
// this one copy, so a file rewritten by another program while it is read
// gives either its old or its new content to the parse, never a mixture of
// lines read at different times. Only a regular file is opened: a named
// pipe would wait for a writer, and a device or folder is no data file.

#include <cstdint>
#include <filesystem>
#include <string>

// The largest file of summary statistics or of an equation that is read.
// Such a file holds a few kilobytes (20 variables with long names stay
// below 10 KB); anything near this size is no such file, and reading it
// whole would hold the program for minutes.
inline constexpr std::uintmax_t kLargestDataFile = std::uintmax_t{1} << 20;

// The longest entry (a name or a number) taken from a line of such a
// file, in characters: room for any number the files write, and far more
// than any name a form can show. A longer line is refused by its number
// rather than carried into the forms' widgets.
inline constexpr std::size_t kLongestFileEntry = 320;

struct FileText {
    enum class Outcome {
        Read,      // Text holds the file's bytes
        NotFound,  // nothing at the path
        Refused,   // not a regular file, larger than the limit, or it could not be
                   // read: Reason says why
    };
    Outcome Result = Outcome::NotFound;
    std::string Text;
    std::string Reason;  // e.g. "Is a directory", "Permission denied"
};

// Reads the file at path when it is a regular file (a symbolic link is
// followed) of at most limit bytes. Anything else is refused before it is
// opened: a folder with the reason "Is a directory", a named pipe, device
// or socket with "it is a named pipe (FIFO), not a regular file" and the
// like, a larger file with a reason that names its size and the limit
// ("it is 300 MiB (314572800 bytes), more than the 1 MiB such a file can
// be"). A file that grows beyond the limit while it is read is refused
// the same way.
FileText ReadFileText(const std::filesystem::path& path, std::uintmax_t limit = kLargestDataFile);

// Why a file of this kind is no data file: "Is a directory", "it is a
// named pipe (FIFO), not a regular file", "it is a device, not a regular
// file" and the like; empty for a regular file or none.
std::string NotRegularFileReason(std::filesystem::file_type type);

// The same for what path names (a symbolic link followed), found without
// opening it, so that it never waits: empty when path names a regular
// file or nothing.
std::string NotRegularTargetReason(const std::filesystem::path& path);

// For the message of a failed save to path: " Any earlier file there is
// unchanged." when something is there (a failed save leaves it as it
// was), empty when nothing is.
std::string EarlierFileNote(const std::filesystem::path& path);

// A size in bytes for a message: "1 MiB", "300 MiB", "2.5 KiB", "12 bytes".
std::string SizeText(std::uintmax_t bytes);
