#pragma once

// The one way this program replaces a file's whole content: the saved
// summary statistics, the command line's --output and the results
// viewer's text and PDF files all go through it, so that a failure never
// leaves half a file. In three steps:
//   1. the target is looked at: a folder, or an existing file that this
//      process may not write, is refused, as a direct write would be;
//   2. the content goes to a new file in the same folder (so that the
//      rename stays within one file system), and is flushed to disk
//      (fsync);
//   3. the new file is renamed over the target (POSIX rename replaces it
//      in one step) and the folder's entry is flushed as well.
// On any failure the new file is removed again and an existing target is
// left as it was.
//
// Permissions, one policy for every file the program writes: a new file
// gets 0666 less the process's umask (the mode is handed to open(), which
// applies the umask; the umask itself is never changed), a replaced file
// keeps the permission bits it had.

#include <filesystem>
#include <string>
#include <string_view>

struct FileReplaceResult {
    bool Done = false;
    std::string Reason;  // the system's reason when not done, e.g. "Permission denied"
};

// Writes content to path as above.
FileReplaceResult ReplaceFileContents(const std::filesystem::path& path, std::string_view content);
