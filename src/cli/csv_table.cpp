#include "csv_table.h"

#include <cstdio>
#include <memory>

#include "decimal_text.h"
#include "utf8_text.h"

class CsvReader::Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    }

    std::optional<CsvRecord> Next() {
        while (pos_ < text_.size()) {
            if (AtLineEnd()) {  // an empty line is no record
                SkipLineEnd();
                continue;
            }
            return ParseRecord();
        }
        return std::nullopt;
    }

private:
    bool AtLineEnd() const { return text_[pos_] == '\r' || text_[pos_] == '\n'; }

    // Consumes one line end (CR LF, CR or LF) at pos_ and counts it;
    // appends it to field when one is given.
    void SkipLineEnd(std::string* field = nullptr) {
        const std::size_t length =
            (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ? 2 : 1;
        if (field) field->append(text_.substr(pos_, length));
        pos_ += length;
        ++line_;
    }

    void Fault(CsvRecord& record, int line, int column, std::string message) {
        if (!record.Error) record.Error = CsvSyntaxError{line, column, std::move(message)};
    }

    CsvRecord ParseRecord() {
        CsvRecord record;
        record.Line = line_;
        for (;;) {
            CsvField field;
            field.Line = line_;
            const int column = static_cast<int>(record.Fields.size()) + 1;
            if (pos_ < text_.size() && text_[pos_] == '"') ParseQuoted(record, field, column);
            ParseUnquotedRest(record, field, column);
            record.Fields.push_back(std::move(field));
            if (pos_ >= text_.size()) break;
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            SkipLineEnd();
            break;
        }
        return record;
    }

    void ParseQuoted(CsvRecord& record, CsvField& field, int column) {
        ++pos_;  // opening quote
        for (;;) {
            if (pos_ >= text_.size()) {
                Fault(record, field.Line, column,
                      "a quoted field is not closed before the end of the file");
                return;
            }
            const char c = text_[pos_];
            if (c == '"') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                    field.Text += '"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;  // closing quote
                if (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd())
                    Fault(record, line_, column,
                          "text after the closing quote of a field: \"" + DisplayText(field.Text) +
                              "\"" + DisplayText(text_.substr(pos_, 1)) + "...");
                return;
            }
            if (c == '\r' || c == '\n') {
                SkipLineEnd(&field.Text);
                continue;
            }
            field.Text += c;
            ++pos_;
        }
    }

    // The characters up to the next comma or line end: the whole field when
    // it is unquoted, or (a fault) what follows a closing quote.
    void ParseUnquotedRest(CsvRecord& record, CsvField& field, int column) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) ++pos_;
        const std::string_view rest = text_.substr(start, pos_ - start);
        if (rest.find('"') != std::string_view::npos && !record.Error)
            Fault(record, line_, column,
                  "a quote inside a field that does not begin with a quote: \"" +
                      DisplayText(rest) + "\"");
        field.Text.append(rest);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

CsvReader::CsvReader(std::string_view text) : parser_(std::make_unique<Parser>(text)) {}

CsvReader::~CsvReader() = default;

std::optional<CsvRecord> CsvReader::Next() {
    return parser_->Next();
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

std::string DisplayText(std::string_view text) {
    constexpr std::size_t kMaxShown = 60;
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(c));
            shown += buffer;
        } else {
            shown += static_cast<char>(c);
        }
    }
    if (text.size() > kMaxShown) shown += "...";
    return shown;
}
