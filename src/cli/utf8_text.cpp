#include "utf8_text.h"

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

bool IsValidUtf8(std::string_view text) {
    std::size_t invalid = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, pos, invalid);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}
