/*
 * Builds report text in one pass over a pattern, copying plain characters and replacing each
 * conversion by the next value, and pads names by characters instead of bytes. FormatText reads
 * width and precision with ReadNumber and leaves the number itself to Convert. PadToCharacters
 * relies on CharacterCount.
 */
#include "text_format.h"

#include <cmath>
#include <stdexcept>

#include "analysis_error.h"
#include "decimal_text.h"

namespace {

// Reads a run of decimal digits at pattern[pos]; -1 when there is none.
int ReadNumber(std::string_view pattern, std::size_t& pos) {
    // Staying at -1 until a digit is seen keeps a missing number apart from a written 0; "12" goes
    // from -1 to 1 to 12.
    int value = -1;
    while (pos < pattern.size() && pattern[pos] >= '0' && pattern[pos] <= '9') {
        value = (value < 0 ? 0 : value * 10) + (pattern[pos] - '0');
        ++pos;
    }
    return value;
}

std::string Convert(Extended value, char conversion, int precision) {
    if (!std::isfinite(value))
        throw EAnalysisError(
            "The report could not be written: a number to be printed is not "
            "finite.");
    if (conversion == 'f') return FormatFixed(value, precision < 0 ? 6 : precision);
    // %d: the value rounded half away from zero, as a whole number.
    return std::to_string(std::llround(value));
}

}  // namespace

std::string FormatText(std::string_view pattern, std::initializer_list<Extended> values) {
    std::string out;
    auto next = values.begin();
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const char ch = pattern[pos++];
        if (ch != '%') {
            out += ch;
            continue;
        }
        if (pos < pattern.size() && pattern[pos] == '%') {
            out += '%';
            ++pos;
            continue;
        }
        // For "%8.3f" this gives 8 and the precision becomes 3; without digits the width is -1 and
        // no padding is added.
        const int width = ReadNumber(pattern, pos);
        int precision = -1;
        if (pos < pattern.size() && pattern[pos] == '.') {
            ++pos;
            precision = ReadNumber(pattern, pos);
            // A full stop without digits means no decimals, whereas no full stop at all leaves -1,
            // which Convert turns into 6.
            if (precision < 0) precision = 0;
        }
        if (pos >= pattern.size()) throw std::logic_error("FormatText: incomplete conversion");
        const char conversion = pattern[pos++];
        if (conversion != 'f' && conversion != 'd' && conversion != 'D')
            throw std::logic_error("FormatText: unknown conversion");
        // Checked before next is read, since the end of the list must not be dereferenced.
        if (next == values.end()) throw std::logic_error("FormatText: too few values");
        const std::string text = Convert(*next++, conversion == 'f' ? 'f' : 'd', precision);
        if (width > 0 && text.size() < static_cast<std::size_t>(width))
            out.append(static_cast<std::size_t>(width) - text.size(), ' ');
        out += text;
    }
    if (next != values.end()) throw std::logic_error("FormatText: too many values");
    return out;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) ++count;
    return count;
}

std::string PadToCharacters(const std::string& text, std::size_t width) {
    const std::size_t length = CharacterCount(text);
    // The lengths are compared first because the unsigned subtraction would wrap round for a
    // longer text.
    return length >= width ? text : text + std::string(width - length, ' ');
}
