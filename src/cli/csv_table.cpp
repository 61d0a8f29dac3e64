#include "csv_table.h"

#include <istream>
#include <memory>

#include "decimal_text.h"
#include "text_encoding.h"

class CsvReader::Parser {
public:
    // A text held whole by the caller.
    explicit Parser(std::string_view text) : view_(text) { SkipByteOrderMark(); }
    // A stream read in pieces of kPiece bytes: only the piece being parsed
    // and the record being built are held.
    explicit Parser(std::istream& in) : in_(&in) { SkipByteOrderMark(); }

    std::optional<CsvRecord> Next() {
        while (Has(0)) {
            if (AtLineEnd()) {  // an empty line is no record
                SkipLineEnd();
                continue;
            }
            return ParseRecord();
        }
        return std::nullopt;
    }

    std::uintmax_t Consumed() const { return dropped_ + pos_; }
    bool ReadFailed() const { return failed_; }

private:
    static constexpr std::size_t kPiece = 1 << 16;

    // Whether there is a character at pos_ + ahead, reading the next piece
    // of a stream when the held one is used up.
    bool Has(std::size_t ahead) {
        while (pos_ + ahead >= view_.size()) {
            if (in_ == nullptr) return false;
            Refill();
        }
        return true;
    }
    // The character at pos_ + ahead, once Has(ahead) has said it is there.
    char At(std::size_t ahead) const { return view_[pos_ + ahead]; }

    // Drops what has been parsed and appends the stream's next piece.
    void Refill() {
        buffer_.erase(0, pos_);
        dropped_ += pos_;
        pos_ = 0;
        const std::size_t held = buffer_.size();
        buffer_.resize(held + kPiece);
        in_->read(buffer_.data() + held, static_cast<std::streamsize>(kPiece));
        buffer_.resize(held + static_cast<std::size_t>(in_->gcount()));
        if (in_->bad()) failed_ = true;
        if (in_->gcount() == 0 || !*in_) in_ = nullptr;  // the end, or a read fault
        view_ = buffer_;
    }

    void SkipByteOrderMark() {
        if (Has(2) && At(0) == '\xEF' && At(1) == '\xBB' && At(2) == '\xBF') pos_ = 3;
    }

    bool AtLineEnd() const { return At(0) == '\r' || At(0) == '\n'; }

    // Consumes one line end (CR LF, CR or LF) at pos_ and counts it;
    // appends it to field when one is given.
    void SkipLineEnd(std::string* field = nullptr) {
        const bool crlf = At(0) == '\r' && Has(1) && At(1) == '\n';
        if (field) field->append(crlf ? "\r\n" : std::string(1, At(0)));
        pos_ += crlf ? 2 : 1;
        ++line_;
    }

    void Fault(CsvRecord& record, int line, int column, std::string message) {
        if (!record.Error) record.Error = CsvSyntaxError{line, column, std::move(message)};
    }

    CsvRecord ParseRecord() {
        CsvRecord record;
        record.Line = line_;
        kept_ = 0;
        dropping_ = false;
        for (int column = 1;; ++column) {
            CsvField field;
            field.Line = line_;
            if (!dropping_ && column > kMostCsvFields)
                Overflow(record, column,
                         "the line holds more than the " + std::to_string(kMostCsvFields) +
                             " fields a line of the table can have");
            if (Has(0) && At(0) == '"') ParseQuoted(record, field, column);
            ParseUnquotedRest(record, field, column);
            if (!dropping_) record.Fields.push_back(std::move(field));
            if (!Has(0)) break;
            if (At(0) == ',') {
                ++pos_;
                continue;
            }
            SkipLineEnd();
            break;
        }
        return record;
    }

    // A record past one of the bounds: its fault is set, what it holds is
    // dropped, and the rest of it is parsed (so that the next record starts
    // where it should) without being kept.
    void Overflow(CsvRecord& record, int column, std::string message) {
        Fault(record, line_, column, std::move(message));
        dropping_ = true;
        record.Fields.clear();
        record.Fields.shrink_to_fit();
    }

    // Appends text to field while the record stays within its bound.
    void Keep(CsvRecord& record, CsvField& field, int column, std::string_view text) {
        if (dropping_) return;
        kept_ += text.size();
        if (kept_ > kLongestCsvRecord) {
            field.Text.clear();
            field.Text.shrink_to_fit();
            Overflow(record, column,
                     "the line is longer than the " + std::to_string(kLongestCsvRecord) +
                         " characters a line of the table can have");
            return;
        }
        field.Text.append(text);
    }

    void ParseQuoted(CsvRecord& record, CsvField& field, int column) {
        ++pos_;  // opening quote
        for (;;) {
            if (!Has(0)) {
                Fault(record, field.Line, column,
                      "a quoted field is not closed before the end of the file");
                return;
            }
            const char c = At(0);
            if (c == '"') {
                if (Has(1) && At(1) == '"') {
                    Keep(record, field, column, "\"");
                    pos_ += 2;
                    continue;
                }
                ++pos_;  // closing quote
                if (Has(0) && At(0) != ',' && !AtLineEnd())
                    Fault(record, line_, column,
                          "text after the closing quote of a field: \"" + DisplayText(field.Text) +
                              "\"" + DisplayText(std::string(1, At(0))) + "...");
                return;
            }
            if (c == '\r' || c == '\n') {
                std::string lineEnd;
                SkipLineEnd(&lineEnd);
                Keep(record, field, column, lineEnd);
                continue;
            }
            Keep(record, field, column, std::string_view(&c, 1));
            ++pos_;
        }
    }

    // The characters up to the next comma or line end: the whole field when
    // it is unquoted, or (a fault) what follows a closing quote.
    void ParseUnquotedRest(CsvRecord& record, CsvField& field, int column) {
        CsvField rest;
        bool quote = false;
        while (Has(0) && At(0) != ',' && !AtLineEnd()) {
            // Whole runs of the piece at once.
            std::size_t end = pos_;
            while (end < view_.size() && view_[end] != ',' && view_[end] != '\r' &&
                   view_[end] != '\n')
                ++end;
            const std::string_view run = view_.substr(pos_, end - pos_);
            quote = quote || run.find('"') != std::string_view::npos;
            Keep(record, rest, column, run);
            pos_ = end;
        }
        if (quote && !record.Error)
            Fault(record, line_, column,
                  "a quote inside a field that does not begin with a quote: \"" +
                      DisplayText(rest.Text) + "\"");
        if (!dropping_) field.Text.append(rest.Text);
    }

    std::istream* in_ = nullptr;  // the stream still to be read; null at its end
    std::string buffer_;          // the piece of the stream being parsed
    std::string_view view_;       // the text being parsed: the caller's, or buffer_
    std::size_t pos_ = 0;         // in view_
    std::uintmax_t dropped_ = 0;  // bytes of the stream parsed and dropped
    int line_ = 1;
    bool failed_ = false;    // the stream could not be read to its end
    std::size_t kept_ = 0;   // characters kept of the record being parsed
    bool dropping_ = false;  // the record is past a bound: nothing more is kept
};

CsvReader::CsvReader(std::string_view text) : parser_(std::make_unique<Parser>(text)) {}

CsvReader::CsvReader(std::istream& in) : parser_(std::make_unique<Parser>(in)) {}

CsvReader::~CsvReader() = default;

std::optional<CsvRecord> CsvReader::Next() {
    return parser_->Next();
}

std::uintmax_t CsvReader::Consumed() const {
    return parser_->Consumed();
}

bool CsvReader::ReadFailed() const {
    return parser_->ReadFailed();
}

std::vector<CsvRecord> ParseCsv(std::string_view text) {
    std::vector<CsvRecord> records;
    CsvReader reader(text);
    while (std::optional<CsvRecord> record = reader.Next()) records.push_back(std::move(*record));
    return records;
}

namespace {

// A field that a reader might split, trim or misread unless it is quoted.
bool NeedsQuotes(std::string_view field) {
    for (const char ch : field) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ',' || c == '"' || c < 0x20 || c == 0x7F) return true;
    }
    return !IsValidUtf8(field);
}

}  // namespace

std::string CsvQuote(std::string_view field) {
    if (!NeedsQuotes(field)) return std::string(field);
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::optional<double> ParseCsvNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // The table's numbers are the decimal notation without a plus sign.
    if (text.empty() || text.front() == '+') return std::nullopt;
    return ReadDecimalNumber(text);
}
