#include "number_text.h"

#include <cmath>
#include <cstdio>

#include "analysis_error.h"
#include "decimal_text.h"

std::string FormatNumber(Extended value, std::string_view what) {
    if (!std::isfinite(value))
        throw EAnalysisError("The value of " + std::string(what) +
                             " is not a finite number and cannot be written.");
    return FormatGeneral(value, 17);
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
