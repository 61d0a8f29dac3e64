/*
 * Reads a whole data file into memory under a size limit and words the reasons why a path cannot
 * be read or saved to. ReadFileText checks the path's type first, then its reported size, and only
 * then opens it, counting the bytes again as they arrive. Failures come back as an outcome with a
 * reason text, built by the same helpers that serve the messages about save targets.
 */
#include "file_text.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

// The exact count is added from 1024 bytes up because SizeText rounds: 1048577 bytes against a 1
// MiB limit gives "1.0 MiB (1048577 bytes)".
std::string TooLargeReason(std::uintmax_t size, std::uintmax_t limit) {
    const std::string exact = size < 1024 ? "" : " (" + std::to_string(size) + " bytes)";
    return "it is " + SizeText(size) + exact + ", more than the " + SizeText(limit) +
           " such a file can be";
}

}  // namespace

std::string NotRegularFileReason(std::filesystem::file_type type) {
    using std::filesystem::file_type;
    switch (type) {
        case file_type::regular:
        case file_type::not_found:
        case file_type::none:
            return {};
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

std::string NotRegularTargetReason(const std::filesystem::path& path) {
    std::error_code ec;
    // A failed status query yields file_type::none, so it gives an empty reason here, just as a
    // missing file does.
    return NotRegularFileReason(std::filesystem::status(path, ec).type());
}

std::string EarlierFileNote(const std::filesystem::path& path) {
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling symbolic link still counts as
    // something there.
    const auto type = std::filesystem::symlink_status(path, ec).type();
    if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::none)
        return {};
    return " Any earlier file there is unchanged.";
}

std::string SizeText(std::uintmax_t bytes) {
    static const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
    if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    double value = static_cast<double>(bytes);
    std::size_t unit = 0;
    // 2560 bytes become 2.5 with unit 0, "2.5 KiB"; the bound on unit keeps larger values in TiB.
    for (value /= 1024; value >= 1024 && unit + 1 < std::size(kUnits); value /= 1024) ++unit;
    char text[32];
    // Whole amounts without a decimal; others with one, which is enough to
    // tell a size from the limit it exceeds.
    if (value == static_cast<double>(static_cast<std::uintmax_t>(value)))
        std::snprintf(text, sizeof text, "%.0f %s", value, kUnits[unit]);
    else
        std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
    return text;
}

FileText ReadFileText(const std::filesystem::path& path, std::uintmax_t limit) {
    FileText result;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Tested before ec, which may also be set for a missing path; otherwise NotFound would turn
    // into Refused.
    if (status.type() == std::filesystem::file_type::not_found) return result;
    result.Result = FileText::Outcome::Refused;
    if (ec) {
        result.Reason = ec.message();
        return result;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        result.Reason = NotRegularFileReason(status.type());
        return result;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A failed size query is not fatal, since the read loop enforces the limit itself.
    if (!ec && size > limit) {
        result.Reason = TooLargeReason(size, limit);
        return result;
    }

    // Cleared so that an older error is not reported as the reason for a failed open.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        result.Reason = ErrorText(errno != 0 ? errno : EIO);
        return result;
    }
    std::string text;
    char buffer[65536];
    // The last, partial read fails the stream but still delivers bytes: 70000 bytes arrive as
    // 65536 and then 4464, kept through gcount.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > limit) {
            // It grew after its size was looked at.
            result.Reason = TooLargeReason(text.size(), limit);
            return result;
        }
    }
    if (in.bad()) {
        result.Reason = ErrorText(errno != 0 ? errno : EIO);
        return result;
    }
    result.Result = FileText::Outcome::Read;
    result.Text = std::move(text);
    return result;
}
