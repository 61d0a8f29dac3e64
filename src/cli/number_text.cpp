#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string FormatNumber(Extended value, std::string_view what) {
    if (!std::isfinite(value))
        throw ENonFiniteNumber("The value of " + std::string(what) +
                               " is not a finite number and cannot be written.");
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    if (ec != std::errc())  // cannot happen: 64 characters hold any 17-digit long double
        throw ENonFiniteNumber("The value of " + std::string(what) + " could not be written.");
    return std::string(buffer, end);
}

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    json.reserve(text.size() + 2);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                json += "\\\"";
                break;
            case '\\':
                json += "\\\\";
                break;
            case '\b':
                json += "\\b";
                break;
            case '\f':
                json += "\\f";
                break;
            case '\n':
                json += "\\n";
                break;
            case '\r':
                json += "\\r";
                break;
            case '\t':
                json += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
                    json += buffer;
                } else {
                    json += ch;
                }
        }
    }
    json += '"';
    return json;
}
