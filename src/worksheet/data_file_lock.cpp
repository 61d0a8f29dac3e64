#include "data_file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

DataFileLock::DataFileLock(const std::filesystem::path& dataFile)
    : lockFile_(LockFileFor(dataFile)) {
    // A lock file that another program removes while this one opens it is
    // opened again, so that the lock held is always on the file that is
    // there.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) return;  // no lock can be made here: nothing to share
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) held_ = false;
            return;
        }
        struct stat open {};
        struct stat named {};
        if (::fstat(fd, &open) == 0 && ::stat(lockFile_.c_str(), &named) == 0 &&
            open.st_dev == named.st_dev && open.st_ino == named.st_ino) {
            // Who holds it, for a person who looks.
            const std::string pid = std::to_string(::getpid()) + "\n";
            if (::ftruncate(fd, 0) == 0 && ::write(fd, pid.data(), pid.size()) < 0) {
                // The lock holds without its note.
            }
            handle_ = fd;
            return;
        }
        ::close(fd);
    }
}

DataFileLock::~DataFileLock() {
    if (handle_ < 0) return;
    // Removed while still locked, so that no other program takes the lock
    // on a file that is about to go.
    ::unlink(lockFile_.c_str());
    ::close(static_cast<int>(handle_));
}
