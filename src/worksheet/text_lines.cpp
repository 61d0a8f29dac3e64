/*
 * Scans the text once, collecting characters into a line that each line break moves to the result.
 */
#include "text_lines.h"

std::vector<std::string> SplitTextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;  // a line has begun that no line break has ended yet
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back(std::move(line));
            // The move leaves the string's value unspecified, so it is emptied before reuse.
            line.clear();
            open = false;
        } else {
            line += ch;
            open = true;
        }
    }
    if (open) lines.push_back(std::move(line));
    return lines;
}
