/*
 * Converts line breaks in one pass over the text.
 */
#include "user_messages.h"

std::string CarriageReturnsToLineFeeds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            result += '\n';
            // Skips the line feed of a pair, which would otherwise add a second break.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}
