/*
 * Opens or reads a file the user named, and reports a failure through messages before returning an
 * empty result, so the caller need not word one itself. Both functions share the wording for
 * missing files and RefusalText for other refusals.
 */
#include "input_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

// The reason a refused file is not read, as the command line words it.
std::string RefusalText(const std::string& path, const std::string& reason) {
    // The overload with an error code does not throw; if the check itself fails, the given reason
    // stands.
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored) ? std::string("it is a folder, not a file")
                                                        : reason;
}

}  // namespace

std::unique_ptr<InputStream> OpenInputStream(const std::string& path, UserMessages& messages) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Tested first, so that a missing file gets this wording whatever error holds.
    if (status.type() == std::filesystem::file_type::not_found) {
        messages.ShowError("Cannot read " + path + ": No such file or directory");
        return nullptr;
    }
    std::string reason = error ? error.message() : NotRegularFileReason(status.type());
    auto input = std::make_unique<InputStream>();
    if (reason.empty()) {
        input->Path = path;
        input->Size = std::filesystem::file_size(path, error);
        // Cleared so that a value left by an earlier call is not reported as the cause; EIO stands
        // in when opening sets none.
        errno = 0;
        input->Stream.open(path, std::ios::binary);
        if (input->Stream.is_open()) return input;
        reason = std::generic_category().message(errno != 0 ? errno : EIO);
    }
    messages.ShowError("Cannot read " + path + ": " + RefusalText(path, reason));
    return nullptr;
}

std::optional<InputFile> ReadInputFile(const std::string& path, UserMessages& messages,
                                       std::uintmax_t limit) {
    const FileText file = ReadFileText(path, limit);
    switch (file.Result) {
        case FileText::Outcome::Read:
            return InputFile{path, file.Text};
        case FileText::Outcome::NotFound:
            messages.ShowError("Cannot read " + path + ": No such file or directory");
            return std::nullopt;
        case FileText::Outcome::Refused:
            break;
    }
    messages.ShowError("Cannot read " + path + ": " + RefusalText(path, file.Reason));
    return std::nullopt;
}
