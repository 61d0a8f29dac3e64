#pragma once

// Splitting a text typed or pasted by the user into its lines.

#include <string>
#include <vector>

// The lines of text, split at "\r\n", "\r" or "\n". A final line break
// ends the last line rather than starting an empty one, and an empty text
// has no lines, so that text written line by line reads back the same.
std::vector<std::string> SplitTextLines(const std::string& text);
