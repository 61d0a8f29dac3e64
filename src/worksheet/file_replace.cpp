#include "file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "file_text.h"

namespace fs = std::filesystem;

struct FileReplacement::State {
    fs::path Target;       // the file replaced: the path given, or the file its link names
    fs::path Temporary;    // the new file beside it; empty when writing the target directly
                           // or while the new file has no name (Unnamed)
    bool Unnamed = false;  // created with O_TMPFILE: named only at Commit
    int Fd = -1;
    bool Committed = false;
};

namespace {

std::string ReasonOf(int error) {
    return std::generic_category().message(error);
}

// What step 1 found out about the target.
struct TargetInfo {
    bool Exists = false;
    bool Regular = true;
    struct stat Stat {};
};

// Step 1: 0 when the target may be written, otherwise the error number.
// A symbolic link to a regular file is resolved into target, so that the
// file it names is replaced; one to a pipe or device stays as it is
// (/dev/stdout and the shell's /dev/fd/N name a pipe by a link that leads
// to no path: opening the link reaches the pipe). A link that names
// nothing is refused rather than replaced (as cp refuses to write through
// it).
int InspectTarget(const fs::path& path, fs::path& target, TargetInfo& info) {
    target = path;
    if (path.filename().empty()) return EISDIR;  // "folder/" names no file
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) return errno == ENOENT ? 0 : errno;
    if (::stat(path.c_str(), &info.Stat) != 0) return errno;
    if (S_ISLNK(link.st_mode) && S_ISREG(info.Stat.st_mode)) {
        std::error_code error;
        target = fs::canonical(path, error);
        if (error) return error.value();
    }
    if (S_ISDIR(info.Stat.st_mode)) return EISDIR;
    // The effective user's right to write, as open() would judge it: the
    // rename below needs only the folder's, which would let a file the
    // user may not write be replaced all the same.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    info.Exists = true;
    info.Regular = S_ISREG(info.Stat.st_mode);
    return 0;
}

// The start of every temporary name of a target: ".NAME.tmp-".
std::string TemporaryPrefix(const fs::path& path) {
    return "." + path.filename().string() + ".tmp-";
}

// A name for the new file beside the target, ".NAME.tmp-PID-N", unique
// within this process; O_EXCL guards against a clash with another process.
fs::path TemporaryName(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    return path.parent_path() /
           (TemporaryPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

// The process that made a temporary of this target, from its name
// ".NAME.tmp-PID-N"; 0 when the name is not one of ours.
pid_t TemporaryOwner(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return 0;
    name.remove_prefix(prefix.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size()) return 0;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (i != dash && (name[i] < '0' || name[i] > '9')) return 0;
    const long pid = std::strtol(std::string(name.substr(0, dash)).c_str(), nullptr, 10);
    return pid > 0 ? static_cast<pid_t>(pid) : 0;
}

// Removes the temporaries of this target that a process no longer running
// left behind (killed between creating and renaming its file). Those of a
// process still running are its own business: it may be writing now.
void RemoveStaleTemporaries(const fs::path& target) {
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const std::string prefix = TemporaryPrefix(target);
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t owner = TemporaryOwner(entry->d_name, prefix);
        if (owner == 0 || owner == ::getpid()) continue;
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// A file without a name in the target's folder (Linux's O_TMPFILE): it
// vanishes with the process unless it is linked in. Only where the link
// can be made later, through /proc/self/fd. -1 where that is not so.
int CreateUnnamed(const fs::path& target) {
#ifdef O_TMPFILE
    if (::access("/proc/self/fd", X_OK) != 0) return -1;
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    static_cast<void>(target);
    return -1;
#endif
}

// Gives an unnamed file a temporary name beside the target, just before
// it is renamed over the target. 0, or the error number.
int NameUnnamed(int fd, const fs::path& target, fs::path& temporary) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryName(target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST) break;
    }
    const int error = errno;
    temporary.clear();
    return error;
}

// Step 2's new file, with the replaced file's owner and permissions given
// before any content is written, so that the content is never readable by
// more users than the old file's. The fd, or -1 with errno set; unnamed
// tells whether it has no name yet (then temporary is empty).
int CreateTemporary(const fs::path& target, const TargetInfo& info, fs::path& temporary,
                    bool& unnamed) {
    // What killed processes left is cleared first, so that it cannot pile
    // up: named temporaries, or unnamed ones killed while being renamed.
    RemoveStaleTemporaries(target);
    int fd = CreateUnnamed(target);
    unnamed = fd >= 0;
    if (unnamed) {
        temporary.clear();
    } else {
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            temporary = TemporaryName(target);
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) break;
        }
    }
    if (fd < 0 || !info.Exists) return fd;
    // The owner only root may give; the group also an owner who belongs
    // to it. Either may fail without harm. Changing the owner clears the
    // set-user-ID bits, so the mode comes after it.
    const bool owned = ::fchown(fd, info.Stat.st_uid, info.Stat.st_gid) == 0 ||
                       ::fchown(fd, static_cast<uid_t>(-1), info.Stat.st_gid) == 0;
    static_cast<void>(owned);
    if (::fchmod(fd, info.Stat.st_mode & 07777) != 0) {
        const int error = errno;
        ::close(fd);
        if (!unnamed) ::unlink(temporary.c_str());
        errno = error;
        return -1;
    }
    return fd;
}

// Writes all of content to fd, retrying after short writes and signals.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes a finished rename durable by flushing the folder's entry. Best
// effort: the new content is already in place.
void SyncFolder(const fs::path& path) {
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileReplacement::FileReplacement(const fs::path& path, SpecialTarget special)
    : state_(std::make_unique<State>()) {
    TargetInfo info;
    if (const int error = InspectTarget(path, state_->Target, info)) {
        reason_ = ReasonOf(error);
        return;
    }
    if (info.Exists && special == SpecialTarget::WriteDirectly) {
        // The file that this process's standard output or error already
        // writes to (named as /dev/stdout, or as the shell's redirection
        // target): replacing it would cut the stream off from the file,
        // and what the process writes to the stream later would be lost
        // with the old file. The content goes through the stream's own
        // descriptor instead, in order with the rest.
        for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
            struct stat streamInfo {};
            if (::fstat(stream, &streamInfo) == 0 && streamInfo.st_dev == info.Stat.st_dev &&
                streamInfo.st_ino == info.Stat.st_ino) {
                state_->Fd = ::fcntl(stream, F_DUPFD_CLOEXEC, 0);
                if (state_->Fd < 0) reason_ = ReasonOf(errno);
                return;
            }
        }
    }
    if (info.Exists && !info.Regular) {
        if (special == SpecialTarget::Refuse) {
            reason_ = NotRegularTargetReason(state_->Target);
            if (reason_.empty()) reason_ = "it is not a regular file";
            return;
        }
        // A pipe or a device takes the content as it comes.
        state_->Fd = ::open(state_->Target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    } else {
        state_->Fd = CreateTemporary(state_->Target, info, state_->Temporary, state_->Unnamed);
    }
    if (state_->Fd < 0) reason_ = ReasonOf(errno);
}

FileReplacement::~FileReplacement() {
    if (state_->Fd >= 0) ::close(state_->Fd);
    if (!state_->Committed && !state_->Temporary.empty()) ::unlink(state_->Temporary.c_str());
}

bool FileReplacement::Write(std::string_view content) {
    if (!reason_.empty()) return false;
    if (WriteAll(state_->Fd, content)) return true;
    reason_ = ReasonOf(errno);
    return false;
}

FileReplaceResult FileReplacement::Commit() {
    if (reason_.empty()) {
        const bool direct = state_->Temporary.empty() && !state_->Unnamed;
        int error = 0;
        if (!direct && ::fsync(state_->Fd) != 0) error = errno;
        // The unnamed file gets its name while it is still open.
        if (error == 0 && state_->Unnamed)
            error = NameUnnamed(state_->Fd, state_->Target, state_->Temporary);
        if (::close(state_->Fd) != 0 && error == 0) error = errno;
        state_->Fd = -1;
        if (error == 0 && !direct) {
            if (::rename(state_->Temporary.c_str(), state_->Target.c_str()) == 0) {
                state_->Committed = true;
                SyncFolder(state_->Target);
            } else {
                error = errno;
            }
        }
        if (error != 0) reason_ = ReasonOf(error);
    }
    if (!reason_.empty()) return {false, reason_};
    return {true, {}};
}

FileReplaceResult ReplaceFileContents(const fs::path& path, std::string_view content,
                                      SpecialTarget special) {
    FileReplacement replacement(path, special);
    replacement.Write(content);
    return replacement.Commit();
}
