/*
 * Splits a stream into numbers and text lines while tracking the line each one stood on. Both read
 * methods look ahead through Peek, consume through Advance, and leave line counting to
 * SkipLineEnd, or to LineAtEnd once the input is over. The flag lineHasItem_ links them: it marks
 * a line already used but not yet closed by a line end.
 */
#include "summary_file_reader.h"

#include <optional>

#include "decimal_text.h"

namespace {

constexpr int kEndOfFileMark = 26;
// Longest run taken as a number; a longer run is not one.
constexpr std::size_t kLongestNumber = 64;

}  // namespace

int SummaryFileReader::Peek() {
    // The end is remembered, so characters behind an end mark are never delivered.
    if (ended_) return -1;
    const auto ch = in_.peek();
    if (ch == std::istream::traits_type::eof()) {
        ended_ = true;
        return -1;
    }
    if (ch == kEndOfFileMark && codeTwentySixEnds_) {
        ended_ = true;
        // The mark is consumed to see whether anything follows; when it is the last character,
        // endMarkLine_ stays 0.
        in_.get();
        if (in_.peek() != std::istream::traits_type::eof()) endMarkLine_ = line_;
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
    lineHasItem_ = false;
    return true;
}

int SummaryFileReader::LineAtEnd() {
    // A last line without its line end may hold an item already: the next
    // one belongs on the line after it.
    if (lineHasItem_) ++line_;
    lineHasItem_ = false;
    return line_++;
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
    // Text stays empty only here, since a run found below has at least one character; callers can
    // therefore recognise the end by it.
    if (Peek() < 0) {
        number.Line = lastItemLine_ = LineAtEnd();
        return number;
    }
    number.Line = lastItemLine_ = line_;
    lineHasItem_ = true;

    for (int ch = Peek(); ch >= 0 && ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n';
         ch = Peek()) {
        number.Text.push_back(static_cast<char>(ch));
        Advance();
    }
    // The rest of the line is not looked at.
    while (Peek() >= 0 && !SkipLineEnd()) Advance();

    // A run that is too long or unreadable is still returned whole in Text, with Valid false and
    // Value 0.
    const std::optional<double> value =
        number.Text.size() <= kLongestNumber ? ReadDecimalNumber(number.Text) : std::nullopt;
    number.Valid = value.has_value();
    number.Value = value.value_or(0.0);
    return number;
}

std::string SummaryFileReader::ReadLine() {
    if (Peek() < 0) {
        lastItemLine_ = LineAtEnd();
        return {};
    }
    lastItemLine_ = line_;
    lineHasItem_ = true;
    std::string text;
    for (int ch = Peek(); ch >= 0 && ch != '\r' && ch != '\n'; ch = Peek()) {
        text.push_back(static_cast<char>(ch));
        Advance();
    }
    // Without a line end nothing is counted here, and lineHasItem_ stays set so that the next item
    // is placed one line further on.
    SkipLineEnd();
    return text;
}
