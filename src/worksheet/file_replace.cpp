#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

struct FileReplacement::State {
    fs::path Target;     // the file replaced: the path given, or the file its link names
    fs::path Temporary;  // the new file beside it; empty when writing the target directly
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
// A symbolic link is resolved into target; a link that names nothing is
// refused rather than replaced (as cp refuses to write through it).
int InspectTarget(const fs::path& path, fs::path& target, TargetInfo& info) {
    target = path;
    if (path.filename().empty()) return EISDIR;  // "folder/" names no file
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) return errno == ENOENT ? 0 : errno;
    if (::stat(path.c_str(), &info.Stat) != 0) return errno;
    if (S_ISLNK(link.st_mode)) {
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

// A name for the new file beside the target, unique within this process;
// O_EXCL guards against a clash with another process.
fs::path TemporaryName(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    return path.parent_path() / ("." + path.filename().string() + ".tmp-" +
                                 std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

// Step 2's new file, with the replaced file's owner and permissions given
// before any content is written, so that the content is never readable by
// more users than the old file's. The fd, or -1 with errno set.
int CreateTemporary(const fs::path& target, const TargetInfo& info, fs::path& temporary) {
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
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
        ::unlink(temporary.c_str());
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

FileReplacement::FileReplacement(const fs::path& path) : state_(std::make_unique<State>()) {
    TargetInfo info;
    if (const int error = InspectTarget(path, state_->Target, info)) {
        reason_ = ReasonOf(error);
        return;
    }
    if (info.Exists && !info.Regular) {
        // A pipe or a device takes the content as it comes.
        state_->Fd = ::open(state_->Target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    } else {
        state_->Fd = CreateTemporary(state_->Target, info, state_->Temporary);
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
        const bool direct = state_->Temporary.empty();
        int error = 0;
        if (!direct && ::fsync(state_->Fd) != 0) error = errno;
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

FileReplaceResult ReplaceFileContents(const fs::path& path, std::string_view content) {
    FileReplacement replacement(path);
    replacement.Write(content);
    return replacement.Commit();
}
