// Windows version of output_file.cpp: the content goes to a temporary file
// in the target's folder, is flushed to disk, and MoveFileExW replaces the
// target with it in one step.

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include "output_file.h"

namespace {

std::string Failure(const std::string& path, DWORD error) {
    return "Cannot write " + path + ": " + std::system_category().message(static_cast<int>(error));
}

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

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view content) {
    const std::filesystem::path target(path);
    if (!target.has_filename()) return Failure(path, ERROR_DIRECTORY);

    // A hidden name beside the target, as on the other systems; unique
    // within this process, and CREATE_NEW guards against another process.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD error = 0;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = target;
        temporary.replace_filename(L"." + target.filename().wstring() + L"." +
                                   std::to_wstring(::GetCurrentProcessId()) + L"." +
                                   std::to_wstring(counter++));
        file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            error = ::GetLastError();
            if (error != ERROR_FILE_EXISTS) break;
        }
    }
    if (file == INVALID_HANDLE_VALUE) return Failure(path, error);

    bool ok = WriteAll(file, content) && ::FlushFileBuffers(file);
    error = ok ? 0 : ::GetLastError();
    if (!::CloseHandle(file) && ok) {
        ok = false;
        error = ::GetLastError();
    }
    if (ok && !::MoveFileExW(temporary.c_str(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        error = ::GetLastError();
    }
    if (!ok) {
        ::DeleteFileW(temporary.c_str());
        return Failure(path, error);
    }
    return std::nullopt;
}
