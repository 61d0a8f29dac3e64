/*
 * Writes the number and string values of the machine-readable outputs: one function formats a
 * finite number or throws, the other reads text one UTF-8 sequence at a time and appends each,
 * escaped, replaced or unchanged, to a quoted JSON string.
 */
#include "number_text.h"

#include <cmath>
#include <cstdio>

#include "analysis_error.h"
#include "decimal_text.h"
#include "utf8_text.h"

std::string FormatNumber(Extended value, std::string_view what) {
    if (!std::isfinite(value))
        throw EAnalysisError("The value of " + std::string(what) +
                             " is not a finite number and cannot be written.");
    return FormatGeneral(value, 17);
}

namespace {

void AppendEscape(std::string& json, unsigned code) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04X", code);
    json += buffer;
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    json.reserve(text.size() + 2);
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t invalid = 0;
        const std::size_t length = Utf8SequenceLength(text, pos, invalid);
        // On length 0, invalid holds the number of bytes to skip; it must be at least 1, or the
        // loop would stay at this position.
        if (length == 0) {
            json += "\xEF\xBF\xBD";  // U+FFFD REPLACEMENT CHARACTER
            pos += invalid;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[pos]);
        if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[pos + 1]) < 0xA0) {
            AppendEscape(json, static_cast<unsigned char>(text[pos + 1]));  // C1 controls
        } else if (length > 1) {
            json.append(text.substr(pos, length));
        } else if (c == '"') {
            json += "\\\"";
        } else if (c == '\\') {
            json += "\\\\";
        } else if (c == '\b') {
            json += "\\b";
        } else if (c == '\f') {
            json += "\\f";
        } else if (c == '\n') {
            json += "\\n";
        } else if (c == '\r') {
            json += "\\r";
        } else if (c == '\t') {
            json += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            AppendEscape(json, c);
        } else {
            json += static_cast<char>(c);
        }
        pos += length;
    }
    json += '"';
    return json;
}
