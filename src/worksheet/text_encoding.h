#pragma once

// Texts read from files: UTF-8 or, for files written by older Windows
// programs, the Windows-1252 code page; control characters, which must not
// reach a terminal or a message box raw; and the quoting of a text of any
// length in a one-line message.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// True when text is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The length of the well-formed UTF-8 sequence that starts at text[pos]
// (1 to 4 bytes; no overlong forms, surrogates or code points beyond
// U+10FFFF), or 0 when there is none. Then invalidLength is the length of
// the ill-formed part to be replaced by one U+FFFD (the longest start of
// a well-formed sequence, at least one byte), as Unicode recommends;
// otherwise it is set to 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos, std::size_t& invalidLength);

// text read as Windows-1252, written as UTF-8. The five bytes that code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1
// control characters of the same number.
std::string Windows1252ToUtf8(std::string_view text);

// text unchanged when it is valid UTF-8, otherwise read as Windows-1252.
std::string TextAsUtf8(std::string_view text);

// The first control character in a UTF-8 text that a terminal or a
// message box would take as a command (C0 codes 0 to 31 but tab, line
// feed and carriage return, which are layout; DEL; the C1 codes U+0080 to
// U+009F), or nothing. Invalid bytes are not looked at.
std::optional<char32_t> FirstControlCharacter(std::string_view text);

// text without a UTF-8 byte order mark at its start.
std::string_view WithoutByteOrderMark(std::string_view text);

// Longest part of a text quoted in a message, in characters.
inline constexpr std::size_t kDisplayedCharacters = 40;

// text made safe to quote in a one-line message: read as UTF-8 (or
// Windows-1252 when it is not), control characters shown as \r, \n, \t,
// \xNN or \u00NN, and a text of more than kDisplayedCharacters characters
// cut after that many and followed by "...".
std::string DisplayText(std::string_view text);
