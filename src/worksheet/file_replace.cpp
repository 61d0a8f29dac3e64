#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace {

// What step 1 found out about the target.
struct Target {
    bool Exists = false;
    mode_t Mode = 0;  // permission bits of an existing target
};

FileReplaceResult Failed(int error) {
    return {false, std::generic_category().message(error)};
}

// Step 1: 0 when the target may be replaced, otherwise the error number.
int InspectTarget(const std::filesystem::path& path, Target& target) {
    if (path.filename().empty()) return EISDIR;  // "folder/" names no file
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (::access(path.c_str(), W_OK) != 0) return errno;
    target.Exists = true;
    target.Mode = info.st_mode & 07777;
    return 0;
}

// A name for the new file beside the target, unique within this process;
// O_EXCL guards against a clash with another process.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    return path.parent_path() / ("." + path.filename().string() + ".tmp-" +
                                 std::to_string(::getpid()) + "-" + std::to_string(counter++));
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

// Step 2: the content in a new file beside the target, on disk. 0, or the
// error number after removing the new file again.
int WriteTemporary(const std::filesystem::path& path, std::string_view content,
                   const Target& target, std::filesystem::path& temporary) {
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(path);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return errno;

    bool ok = WriteAll(fd, content);
    if (ok && target.Exists) ok = ::fchmod(fd, target.Mode) == 0;
    if (ok) ok = ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) error = errno;
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

// Makes a finished rename durable by flushing the folder's entry. Best
// effort: the new content is already in place.
void SyncFolder(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Step 3: the new file in the target's place. 0, or the error number after
// removing the new file again.
int Commit(const std::filesystem::path& temporary, const std::filesystem::path& path) {
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return error;
    }
    SyncFolder(path);
    return 0;
}

}  // namespace

FileReplaceResult ReplaceFileContents(const std::filesystem::path& path, std::string_view content) {
    Target target;
    if (const int error = InspectTarget(path, target)) return Failed(error);
    std::filesystem::path temporary;
    if (const int error = WriteTemporary(path, content, target, temporary)) return Failed(error);
    if (const int error = Commit(temporary, path)) return Failed(error);
    return {true, {}};
}
