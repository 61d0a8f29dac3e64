#include "text_encoding.h"

#include <cstdio>

namespace {

// Unicode code points of Windows-1252 bytes 0x80 to 0x9F; the undefined
// ones keep their own number.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes the character of valid UTF-8 at text[i] and moves i past it;
// nothing (i unmoved) at a malformed sequence. Which sequences are well
// formed is Utf8SequenceLength's to say; here only the bits are joined.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& i) {
    std::size_t invalid = 0;
    const std::size_t length = Utf8SequenceLength(text, i, invalid);
    if (length == 0) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's payload: 7 bits alone, 5, 4 or 3 bits before
    // continuation bytes of 6 bits each.
    char32_t c = length == 1 ? lead : (lead & (0x7FU >> length));
    for (std::size_t k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3FU);
    i += length;
    return c;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();)
        if (!DecodeUtf8(text, i)) return false;
    return true;
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else if (b < 0xA0)
            AppendUtf8(out, kWindows1252High[b - 0x80]);
        else
            AppendUtf8(out, b);  // 0xA0 to 0xFF are Latin-1, U+00A0 to U+00FF
    }
    return out;
}

std::string TextAsUtf8(std::string_view text) {
    return IsValidUtf8(text) ? std::string(text) : Windows1252ToUtf8(text);
}

std::optional<char32_t> FirstControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<char32_t> c = DecodeUtf8(text, i);
        if (!c) {
            ++i;
            continue;
        }
        if (IsControl(*c) && *c != '\t' && *c != '\n' && *c != '\r') return c;
    }
    return std::nullopt;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

std::string DisplayText(std::string_view text) {
    const std::string utf8 = TextAsUtf8(text);
    std::string shown;
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < utf8.size() && count < kDisplayedCharacters) {
        const std::size_t start = i;
        const char32_t c = DecodeUtf8(utf8, i).value_or(0xFFFD);
        if (i == start) ++i;  // cannot happen after TextAsUtf8; keeps the walk going
        ++count;
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (IsControl(c)) {
            char buffer[12];
            std::snprintf(buffer, sizeof buffer, c < 0x80 ? "\\x%02X" : "\\u%04X",
                          static_cast<unsigned>(c));
            shown += buffer;
        } else {
            shown.append(utf8, start, i - start);
        }
    }
    if (i < utf8.size()) shown += "...";
    return shown;
}

namespace {

bool InRange(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos, std::size_t& invalidLength) {
    invalidLength = 0;
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return 1;

    // The lead byte gives the length and the range of the second byte;
    // every later byte is 80..BF (the table of well-formed byte sequences
    // of the Unicode standard, chapter 3).
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (lead == 0xE0) {
        length = 3;
        low = 0xA0;
    } else if (InRange(lead, 0xE1, 0xEC) || InRange(lead, 0xEE, 0xEF)) {
        length = 3;
    } else if (lead == 0xED) {  // not the surrogates D800..DFFF
        length = 3;
        high = 0x9F;
    } else if (lead == 0xF0) {
        length = 4;
        low = 0x90;
    } else if (InRange(lead, 0xF1, 0xF3)) {
        length = 4;
    } else if (lead == 0xF4) {  // not beyond 10FFFF
        length = 4;
        high = 0x8F;
    } else {
        invalidLength = 1;
        return 0;
    }

    for (std::size_t i = 1; i < length; ++i) {
        if (pos + i >= text.size() ||
            !InRange(static_cast<unsigned char>(text[pos + i]), low, high)) {
            invalidLength = i;
            return 0;
        }
        low = 0x80;
        high = 0xBF;
    }
    return length;
}
