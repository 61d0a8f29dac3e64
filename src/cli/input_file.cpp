#include "input_file.h"

#include "file_text.h"

std::optional<InputFile> ReadInputFile(const std::string& path, UserMessages& messages) {
    const FileText file = ReadFileText(path);
    switch (file.Result) {
        case FileText::Outcome::Read:
            return InputFile{path, file.Text};
        case FileText::Outcome::NotFound:
            messages.ShowError("Cannot read " + path + ": No such file or directory");
            return std::nullopt;
        case FileText::Outcome::Refused:
            break;
    }
    std::error_code ignored;
    const std::string reason = std::filesystem::is_directory(path, ignored)
                                   ? std::string("it is a folder, not a file")
                                   : file.Reason;
    messages.ShowError("Cannot read " + path + ": " + reason);
    return std::nullopt;
}
