#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace {

std::string ReasonFor(int error) {
    return std::generic_category().message(error);
}

// Writes all of content to fd, retrying after short writes and signals.
bool WriteAll(int fd, const std::string& content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// A name for the temporary file beside the target, unique within this
// process; O_EXCL guards against a clash with another process.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path name = path;
    name += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    return name;
}

// Makes a finished rename durable: flush the folder's entry. Best effort,
// the new content is already in place.
void SyncFolder(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileReplaceResult ReplaceFileContents(const std::filesystem::path& path,
                                      const std::string& content) {
    FileReplaceResult result;

    struct stat old {};
    const bool oldExists = ::stat(path.c_str(), &old) == 0;
    if (oldExists && ::access(path.c_str(), W_OK) != 0) {
        result.Reason = ReasonFor(errno);
        return result;
    }

    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(path);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        result.Reason = ReasonFor(errno);
        return result;
    }

    bool ok = WriteAll(fd, content);
    if (ok && oldExists) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    if (ok) ok = ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        result.Reason = ReasonFor(error);
        return result;
    }
    SyncFolder(path);
    result.Done = true;
    return result;
}
