#include "summary_file_reader.h"

#include <charconv>
#include <cmath>

namespace {

constexpr int kEndOfFileMark = 26;
// Longest run taken as a number; a longer run is not one.
constexpr std::size_t kLongestNumber = 64;

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

}  // namespace

int SummaryFileReader::Peek() {
    if (ended_) return -1;
    const auto ch = in_.peek();
    if (ch == std::istream::traits_type::eof() || ch == kEndOfFileMark) {
        ended_ = true;
        return -1;
    }
    return ch;
}

void SummaryFileReader::Advance() {
    in_.get();
}

bool SummaryFileReader::SkipLineEnd() {
    const int ch = Peek();
    if (ch == '\r') {
        Advance();
        if (Peek() == '\n') Advance();
    } else if (ch == '\n') {
        Advance();
    } else {
        return false;
    }
    ++line_;
    return true;
}

SummaryFileReader::Number SummaryFileReader::ReadNumber() {
    Number number;
    for (;;) {
        const int ch = Peek();
        if (ch == ' ' || ch == '\t') {
            Advance();
        } else if (!SkipLineEnd()) {
            break;
        }
    }
    number.Line = line_;
    if (Peek() < 0) return number;

    for (int ch = Peek(); ch >= 0 && ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n';
         ch = Peek()) {
        number.Text.push_back(static_cast<char>(ch));
        Advance();
    }
    // The rest of the line is not looked at.
    while (Peek() >= 0 && !SkipLineEnd()) Advance();

    number.Valid =
        number.Text.size() <= kLongestNumber && ParseFileNumber(number.Text, number.Value);
    if (!number.Valid) number.Value = 0.0;
    return number;
}

std::string SummaryFileReader::ReadLine() {
    std::string text;
    for (int ch = Peek(); ch >= 0 && ch != '\r' && ch != '\n'; ch = Peek()) {
        text.push_back(static_cast<char>(ch));
        Advance();
    }
    SkipLineEnd();
    return text;
}

bool ParseFileNumber(const std::string& text, double& value) {
    // Check the notation first: std::from_chars would also take "inf",
    // "nan" and forms without digits.
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissaStart = i;
    // Passes over a run of digits and tells how many there were.
    const auto skipDigits = [&]() {
        const std::size_t start = i;
        while (i < n && IsDigit(text[i])) ++i;
        return i - start;
    };
    std::size_t digits = skipDigits();
    if (i < n && text[i] == '.') {
        ++i;
        digits += skipDigits();
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        if (skipDigits() == 0) return false;
    }
    if (i != n) return false;

    double magnitude = 0.0;
    const char* first = text.data() + mantissaStart;
    const char* last = text.data() + n;
    const auto result = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(magnitude)) return false;
    value = negative ? -magnitude : magnitude;
    return true;
}
