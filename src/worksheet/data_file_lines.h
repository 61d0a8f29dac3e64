#pragma once

// The texts and steps that the files of both kinds of control data
// (summary statistics, a published equation) share: plain text, one item
// per line. Both readers quote a file and a line the same way, refuse the
// same entries and numbers with the same words, and both writers replace
// a file and report a failure the same way.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "decimal_text.h"
#include "summary_file_reader.h"
#include "user_messages.h"

// text in double quotes, as messages name a file or a line's text.
std::string Quoted(std::string_view text);

// text without blanks and tabs at either end.
std::string_view Trimmed(std::string_view text);

// A count with its noun, plural unless the count is 1: "1 predictor",
// "3 predictor variables".
std::string CountedText(int count, std::string_view noun);

// The start of a message about a line: "line 7 holds "TEXT", ", with the
// text as DisplayText shows it.
std::string LineHolds(int line, std::string_view text);

// Why a line of text (as UTF-8) cannot be an entry of such a file: it is
// longer than kLongestFileEntry characters, or it holds a control
// character ("which holds a control character (code 7)."). Nothing when it
// can.
std::optional<std::string> EntryTextFault(std::string_view text);

// Why a text is not a number such a file can hold: "which is too large to
// store.", "which is too small to store." or "which is not a number.".
std::string NumberFault(DecimalFault why);

// content without the characters of code 26 at its very end, with which
// DOS programs ended a text file.
std::string_view WithoutEndMarks(std::string_view content);

// A line after the last item that is not blank: its number and text.
struct LineFound {
    int Line = 0;
    std::string Text;
};
// Reads the rest of the file; the first line that holds more than blanks
// and tabs, or nothing when none does.
std::optional<LineFound> FirstNonBlankLine(SummaryFileReader& reader);

// Replaces the file at path with content (ReplaceFileContents). Nothing to
// write (a correlation that is not a finite number, which the reader would
// refuse) keeps the old file. On failure an error "Input/output error: the
// WHAT could not be saved to "PATH" (REASON)." is shown, followed by
// EarlierFileNote, and the result is false.
bool WriteDataFile(const std::filesystem::path& path, const std::optional<std::string>& content,
                   std::string_view what, UserMessages& messages);

// Deletes the file if it exists (Clear Data). False only when a file was
// there and could not be deleted; nothing is shown.
bool RemoveDataFile(const std::filesystem::path& path);
