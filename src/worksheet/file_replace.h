#pragma once

// The one way this program replaces a file's whole content: the saved
// summary statistics, the command line's --output and the results
// viewer's text and PDF files all go through it, so that a failure never
// leaves half a file. In three steps:
//   1. the target is looked at: a folder, or an existing file that this
//      process may not write, is refused, as a direct write would be (cp
//      refuses the same files); a symbolic link is followed, so that the
//      file it names is replaced and the link stays;
//   2. the content goes to a new file in the same folder (so that the
//      rename stays within one file system), and is flushed to disk
//      (fsync);
//   3. the new file is renamed over the target (POSIX rename replaces it
//      in one step) and the folder's entry is flushed as well.
// On any failure the new file is removed again and an existing target is
// left as it was.
//
// The new file leaves nothing behind when the process is killed: on Linux
// it is created without a name (O_TMPFILE) where the file system allows
// that, and given one only to be renamed over the target at once; where
// it must be named from the start (".NAME.tmp-PID-N"), such files of this
// program that a process no longer running left beside the target are
// removed the next time the target is written.
//
// A target that exists but is no regular file (a named pipe, a device) is
// refused at once, without being opened (opening a named pipe waits for
// a reader): the desktop program's files. The command line, whose
// --output may be a pipe, asks for such a target to be written directly
// instead; replacing it would destroy it.
//
// Permissions, one policy for every file the program writes: a new file
// gets 0666 less the process's umask (the mode is handed to open(), which
// applies the umask; the umask itself is never changed), a replaced file
// keeps the permission bits it had, and its owner and group where this
// process may set them.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// What is done with a target that exists but is no regular file.
enum class SpecialTarget {
    Refuse,         // refused at once, with a reason that says what it is
    WriteDirectly,  // opened and written as it is (may wait for a reader)
};

struct FileReplaceResult {
    bool Done = false;
    std::string Reason;  // the system's reason when not done, e.g. "Permission denied"
};

// A replacement written in pieces: the constructor takes step 1 and
// creates the new file, Write adds content to it, Commit takes step 3.
// Destroyed without a successful Commit, it removes the new file and
// leaves the target as it was.
class FileReplacement {
public:
    explicit FileReplacement(const std::filesystem::path& path,
                             SpecialTarget special = SpecialTarget::Refuse);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False once anything has failed (Reason says why); later calls then
    // write nothing.
    bool Write(std::string_view content);
    // Puts the content in the target's place, or says why it could not.
    FileReplaceResult Commit();
    // The reason of the first failure, empty while there is none.
    const std::string& Reason() const { return reason_; }

private:
    struct State;  // the platform's file handles
    std::unique_ptr<State> state_;
    std::string reason_;
};

// Writes content to path as above.
FileReplaceResult ReplaceFileContents(const std::filesystem::path& path, std::string_view content,
                                      SpecialTarget special = SpecialTarget::Refuse);
