/*
 * Writes content under a temporary name beside the target and renames it over the target only once
 * writing, syncing and closing have all succeeded.
 */
#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::string Failure(const std::string& path, int error) {
    return "Cannot write " + path + ": " + std::strerror(error);
}

// Writes all of content to fd; false with errno set on failure.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked; the next round sends the rest.
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view content) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // A path that ends in a slash, or is empty, leaves no file name.
    if (base.empty()) return Failure(path, EISDIR);

    // "out/a.csv" gives "out/.a.csv.XXXXXX" and "a.csv" gives "./.a.csv.XXXXXX"; the same folder
    // matters because rename cannot cross file systems.
    std::string pattern = folder + (slash == std::string::npos ? "/." : ".") + base + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return Failure(path, errno);
    const std::string temporary(name.data());

    // mkstemp creates the file readable by its owner only; give it the
    // permissions an ordinary new file would have.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool ok = ::fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
    // Saved now, since close and unlink may change errno.
    int error = ok ? 0 : errno;
    // A close error counts only when nothing failed before it, so the first reason is the one
    // reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return Failure(path, error);
    }
    return std::nullopt;
}
