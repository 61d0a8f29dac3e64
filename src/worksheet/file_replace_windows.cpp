// Windows version of file_replace.cpp: the same steps through the Win32
// file functions. The content goes to a new file beside the target, is
// flushed to disk, and MoveFileExW replaces the target with it in one step.

#include <windows.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>

#include "file_replace.h"

namespace {

std::string ReasonFor(DWORD error) {
    if (error == ERROR_ACCESS_DENIED) return std::generic_category().message(EACCES);
    return std::system_category().message(static_cast<int>(error));
}

// Writes all of content to file, in pieces that a DWORD can count.
bool WriteAll(HANDLE file, std::string_view content) {
    while (!content.empty()) {
        const DWORD piece =
            content.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(content.size());
        DWORD written = 0;
        if (!::WriteFile(file, content.data(), piece, &written, nullptr)) return false;
        content.remove_prefix(written);
    }
    return true;
}

// A name for the temporary file beside the target, unique within this
// process; CREATE_NEW guards against a clash with another process.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path name = path;
    name += ".tmp." + std::to_string(::GetCurrentProcessId()) + "." + std::to_string(counter++);
    return name;
}

}  // namespace

FileReplaceResult ReplaceFileContents(const std::filesystem::path& path,
                                      std::string_view content) {
    FileReplaceResult result;

    // A folder is refused, and a read-only file is left alone, as a direct
    // write would leave it.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        result.Reason = std::generic_category().message(EISDIR);
        return result;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        result.Reason = ReasonFor(ERROR_ACCESS_DENIED);
        return result;
    }

    std::filesystem::path temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD error = 0;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = TemporaryName(path);
        file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            error = ::GetLastError();
            if (error != ERROR_FILE_EXISTS) break;
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        result.Reason = ReasonFor(error);
        return result;
    }

    bool ok = WriteAll(file, content) && ::FlushFileBuffers(file);
    error = ok ? 0 : ::GetLastError();
    if (!::CloseHandle(file) && ok) {
        ok = false;
        error = ::GetLastError();
    }
    if (ok && !::MoveFileExW(temporary.c_str(), path.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        error = ::GetLastError();
    }
    if (!ok) {
        ::DeleteFileW(temporary.c_str());
        result.Reason = ReasonFor(error);
        return result;
    }
    result.Done = true;
    return result;
}
