#include "data_file_lines.h"

#include <system_error>

#include "file_replace.h"
#include "file_text.h"
#include "text_encoding.h"
#include "text_format.h"

namespace {

constexpr char kEndOfFileMark = 26;

}  // namespace

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Blank text ends here, since substr would throw on a start of npos.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string CountedText(int count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

std::string LineHolds(int line, std::string_view text) {
    return "line " + std::to_string(line) + " holds " + Quoted(DisplayText(text)) + ", ";
}

std::optional<std::string> EntryTextFault(std::string_view text) {
    // Length is tested first, so an overlong text that also holds a control character is reported
    // as too long.
    if (CharacterCount(text) > kLongestFileEntry)
        return "which is longer than the " + std::to_string(kLongestFileEntry) +
               " characters an entry can have.";
    if (const std::optional<char32_t> control = FirstControlCharacter(text))
        return "which holds a control character (code " +
               std::to_string(static_cast<unsigned long>(*control)) + ").";
    return std::nullopt;
}

std::string NumberFault(DecimalFault why) {
    switch (why) {
        case DecimalFault::TooLarge:
            return "which is too large to store.";
        case DecimalFault::TooSmall:
            return "which is too small to store.";
        case DecimalFault::NotANumber:
            break;
    }
    return "which is not a number.";
}

std::string_view WithoutEndMarks(std::string_view content) {
    while (!content.empty() && content.back() == kEndOfFileMark) content.remove_suffix(1);
    return content;
}

std::optional<LineFound> FirstNonBlankLine(SummaryFileReader& reader) {
    while (!reader.AtEnd()) {
        LineFound found;
        // Taken before ReadLine, so that the number belongs to the text read next.
        found.Line = reader.CurrentLine();
        found.Text = reader.ReadLine();
        if (!Trimmed(found.Text).empty()) return found;
    }
    return std::nullopt;
}

bool WriteDataFile(const std::filesystem::path& path, const std::optional<std::string>& content,
                   std::string_view what, UserMessages& messages) {
    const auto fail = [&](const std::string& reason) {
        messages.ShowError("Input/output error: the " + std::string(what) +
                           " could not be saved to " + Quoted(path.string()) + " (" + reason +
                           ")." + EarlierFileNote(path));
        return false;
    };
    // Tested before the replacement starts, so that the file at path is left untouched.
    if (!content) return fail("the correlation matrix holds a value that is not a number");
    const FileReplaceResult written = ReplaceFileContents(path, *content);
    if (!written.Done) return fail(written.Reason);
    return true;
}

bool RemoveDataFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // remove itself returns false for a missing file too, without setting ec; judging by ec makes
    // that case a success.
    return !ec;
}
