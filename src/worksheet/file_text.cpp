#include "file_text.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace {

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

// Why a file of this kind is not read.
std::string NotRegularReason(std::filesystem::file_type type) {
    using std::filesystem::file_type;
    switch (type) {
        case file_type::directory:
            return ErrorText(EISDIR);
        case file_type::fifo:
            return "it is a named pipe (FIFO), not a regular file";
        case file_type::character:
        case file_type::block:
            return "it is a device, not a regular file";
        case file_type::socket:
            return "it is a socket, not a regular file";
        default:
            return "it is not a regular file";
    }
}

}  // namespace

FileText ReadFileText(const std::filesystem::path& path) {
    FileText result;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return result;
    result.Result = FileText::Outcome::Refused;
    if (ec) {
        result.Reason = ec.message();
        return result;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        result.Reason = NotRegularReason(status.type());
        return result;
    }

    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        result.Reason = ErrorText(errno != 0 ? errno : EIO);
        return result;
    }
    std::string text;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        result.Reason = ErrorText(errno != 0 ? errno : EIO);
        return result;
    }
    result.Result = FileText::Outcome::Read;
    result.Text = std::move(text);
    return result;
}
