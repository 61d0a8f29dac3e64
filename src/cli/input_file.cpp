#include "input_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

void CannotRead(const std::string& path, const std::string& reason, UserMessages& messages) {
    messages.ShowError("Cannot read " + path + ": " + reason);
}

// Opens path for reading, or reports why it cannot be.
bool Open(const std::string& path, std::ifstream& file, UserMessages& messages) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        CannotRead(path, "it is a folder, not a file", messages);
        return false;
    }
    file.open(path, std::ios::binary);
    if (!file) {
        CannotRead(path, std::strerror(errno), messages);
        return false;
    }
    return true;
}

}  // namespace

bool CheckInputFile(const std::string& path, UserMessages& messages) {
    std::ifstream file;
    return Open(path, file, messages);
}

std::optional<std::string> ReadInputFile(const std::string& path, UserMessages& messages) {
    std::ifstream file;
    if (!Open(path, file, messages)) return std::nullopt;
    std::string text;
    char buffer[65536];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
    if (file.bad()) {
        CannotRead(path, std::strerror(errno), messages);
        return std::nullopt;
    }
    return text;
}
