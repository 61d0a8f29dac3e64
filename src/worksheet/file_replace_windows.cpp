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

struct FileReplacement::State {
    std::filesystem::path Target;
    std::filesystem::path Temporary;
    HANDLE File = INVALID_HANDLE_VALUE;
    bool Committed = false;
};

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

FileReplacement::FileReplacement(const std::filesystem::path& path, SpecialTarget /*special*/)
    : state_(std::make_unique<State>()) {
    state_->Target = path;
    // A folder is refused, and a read-only file is left alone, as a direct
    // write would leave it.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        reason_ = std::generic_category().message(EISDIR);
        return;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        reason_ = ReasonFor(ERROR_ACCESS_DENIED);
        return;
    }

    DWORD error = 0;
    for (int attempt = 0; attempt < 100 && state_->File == INVALID_HANDLE_VALUE; ++attempt) {
        state_->Temporary = TemporaryName(path);
        state_->File = ::CreateFileW(state_->Temporary.c_str(), GENERIC_WRITE, 0, nullptr,
                                     CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (state_->File == INVALID_HANDLE_VALUE) {
            error = ::GetLastError();
            if (error != ERROR_FILE_EXISTS) break;
        }
    }
    if (state_->File == INVALID_HANDLE_VALUE) {
        state_->Temporary.clear();
        reason_ = ReasonFor(error);
    }
}

FileReplacement::~FileReplacement() {
    if (state_->File != INVALID_HANDLE_VALUE) ::CloseHandle(state_->File);
    if (!state_->Committed && !state_->Temporary.empty()) ::DeleteFileW(state_->Temporary.c_str());
}

bool FileReplacement::Write(std::string_view content) {
    if (!reason_.empty()) return false;
    if (WriteAll(state_->File, content)) return true;
    reason_ = ReasonFor(::GetLastError());
    return false;
}

FileReplaceResult FileReplacement::Commit() {
    if (reason_.empty()) {
        DWORD error = 0;
        if (!::FlushFileBuffers(state_->File)) error = ::GetLastError();
        if (!::CloseHandle(state_->File) && error == 0) error = ::GetLastError();
        state_->File = INVALID_HANDLE_VALUE;
        if (error == 0) {
            if (::MoveFileExW(state_->Temporary.c_str(), state_->Target.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                state_->Committed = true;
            else
                error = ::GetLastError();
        }
        if (error != 0) reason_ = ReasonFor(error);
    }
    if (!reason_.empty()) return {false, reason_};
    return {true, {}};
}

FileReplaceResult ReplaceFileContents(const std::filesystem::path& path, std::string_view content,
                                      SpecialTarget special) {
    FileReplacement replacement(path, special);
    replacement.Write(content);
    return replacement.Commit();
}
