#pragma once

// Replaces a file's whole content without ever leaving it half written:
// the content goes to a new file in the same folder, is flushed to disk
// (fsync) and is then renamed over the old file (POSIX rename replaces the
// target in one step). A new file gets the usual permissions (0666 less
// the umask); a replaced file keeps its own.

#include <filesystem>
#include <string>

struct FileReplaceResult {
    bool Done = false;
    std::string Reason;  // the system's reason when not done
};

// Writes content to path as above. An existing file that this process may
// not write is left alone and reported as "Permission denied", as a
// direct write would be. On failure the temporary file is removed and the
// old file is unchanged.
FileReplaceResult ReplaceFileContents(const std::filesystem::path& path,
                                      const std::string& content);
