#pragma once

// Reading and writing comma-separated values as RFC 4180 describes them:
// fields separated by commas, a field in double quotes may hold commas,
// line breaks and doubled quotes (""), records end with CR LF, LF or a
// lone CR. Line numbers count physical lines, so a line break inside a
// quoted field moves the following fields to the next line number.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text_encoding.h"  // DisplayText, for the messages about a table

// The bounds of one record, so that a line of hundreds of megabytes (or a
// quote that is never closed) cannot make the reader hold it: a case's
// line holds an id and at most 21 scores. A record past either is a
// syntax fault; its fields are dropped.
inline constexpr std::size_t kLongestCsvRecord = std::size_t{1} << 20;  // characters
inline constexpr int kMostCsvFields = 1000;

struct CsvField {
    std::string Text;  // without the enclosing quotes, doubled quotes made single
    int Line = 0;      // physical line on which the field starts
};

// The first fault in a record's syntax.
struct CsvSyntaxError {
    int Line = 0;
    int Column = 0;  // 1-based field number
    std::string Message;
};

struct CsvRecord {
    int Line = 0;  // physical line on which the record starts
    std::vector<CsvField> Fields;
    std::optional<CsvSyntaxError> Error;
};

// The records of a text one at a time, as ParseCsv splits them, so that a
// large table need not be held as records all at once. text must outlive
// the reader. From a stream, the text is read in pieces of 64 KiB as the
// records are taken, so that the table need not be held at all.
class CsvReader {
public:
    explicit CsvReader(std::string_view text);
    explicit CsvReader(std::istream& in);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The next record, or nothing after the last.
    std::optional<CsvRecord> Next();
    // The bytes of the text parsed so far.
    std::uintmax_t Consumed() const;
    // True when the stream failed before its end (the records read until
    // then were given as if it had ended there).
    bool ReadFailed() const;

private:
    class Parser;
    std::unique_ptr<Parser> parser_;
};

// Splits text into records. An empty line (no characters at all) is no
// record; a UTF-8 byte-order mark at the start is skipped. A record with a
// syntax fault (a quote inside an unquoted field, text after a closing
// quote, a quoted field still open at the end of the text) carries its
// first fault and ends at its line end, so that reading goes on with the
// next record.
std::vector<CsvRecord> ParseCsv(std::string_view text);

// A field as it must be written: in double quotes, inner quotes doubled,
// when it holds a comma, a quote, a control character (a line break, a
// tab...) or bytes that are not well-formed UTF-8; otherwise unchanged.
// The bytes themselves are kept, so that the field reads back as it was.
std::string CsvQuote(std::string_view field);

// A number in the usual decimal notation with a full stop (optional minus
// sign, digits, optional fraction, optional exponent: ReadDecimalNumber
// without its plus sign), independent of the locale. Blanks and tabs around it are ignored. Empty
// text, any other character, and values that are not finite (inf, nan, 1e999) give nothing.
std::optional<double> ParseCsvNumber(std::string_view text);
