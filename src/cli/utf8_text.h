#pragma once

// UTF-8 as the machine-readable outputs check it: texts from the user's
// files (variable names, case ids) are bytes in whatever encoding the file
// had, and JSON needs well-formed UTF-8.

#include <cstddef>
#include <string_view>

// The length of the well-formed UTF-8 sequence that starts at text[pos]
// (1 to 4 bytes; no overlong forms, surrogates or code points beyond
// U+10FFFF), or 0 when there is none. Then invalidLength is the length of
// the ill-formed part to be replaced by one U+FFFD (the longest start of
// a well-formed sequence, at least one byte), as Unicode recommends;
// otherwise it is set to 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos, std::size_t& invalidLength);

// True when all of text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);
