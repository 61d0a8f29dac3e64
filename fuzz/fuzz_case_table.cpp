// Fuzzes the command line's case-table reader: the CSV splitter and the
// reading of rows into case scores.
//
// What must hold for any bytes:
// - no crash and no undefined behaviour;
// - every record after the header is either a row with an id and k + 1
//   finite scores or exactly one error message, never both and never
//   neither (a header with a syntax fault is reported as well);
// - reading row by row gives the same rows and messages;
// - records come out in order with line numbers that never go down;
// - a table written back with CsvQuote reads back to the same fields.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "case_batch.h"
#include "csv_table.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks k, so rows of every width are tried.
    const int variableCount = 2 + data[0] % 5;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::vector<CsvRecord> records = ParseCsv(text);
    int lastLine = 0;
    for (const CsvRecord& r : records) {
        CHECK(r.Line >= lastLine && r.Line >= 1);
        lastLine = r.Line;
        for (const CsvField& f : r.Fields) CHECK(f.Line >= r.Line);
    }

    std::vector<std::string> names;
    for (int i = 1; i <= variableCount; ++i) names.push_back("V" + std::to_string(i));
    std::vector<std::string> errors;
    const std::vector<CaseRow> rows = ReadCaseRows(records, variableCount, names, errors);
    // Every record after the header gives a row or one message; a header
    // with a syntax fault is reported too.
    const std::size_t body = records.empty() ? 0 : records.size() - 1;
    const std::size_t headerFault = (!records.empty() && records[0].Error) ? 1 : 0;
    CHECK(rows.size() + errors.size() == body + headerFault);
    for (const CaseRow& row : rows)
        for (int i = 1; i <= variableCount; ++i) CHECK(std::isfinite(row.Scores(i)));

    // Row by row, the reader gives the same rows and messages.
    CaseTableReader reader(text, variableCount, names);
    std::vector<std::string> streamedErrors;
    std::size_t streamed = 0;
    while (const std::optional<CaseRow> row = reader.Next(streamedErrors)) {
        CHECK(streamed < rows.size());
        CHECK(row->Id == rows[streamed].Id && row->Line == rows[streamed].Line);
        ++streamed;
    }
    CHECK(streamed == rows.size());
    CHECK(streamedErrors == errors);

    // Round trip of the records that parsed cleanly.
    // A first line of its own keeps a field that starts with a byte-order
    // mark from being read as the table's byte-order mark.
    std::string written = "h\r\n";
    std::vector<const CsvRecord*> clean;
    for (const CsvRecord& r : records) {
        if (r.Error) continue;
        clean.push_back(&r);
        for (std::size_t i = 0; i < r.Fields.size(); ++i) {
            if (i) written += ',';
            written += CsvQuote(r.Fields[i].Text);
        }
        written += "\r\n";
    }
    const std::vector<CsvRecord> again = ParseCsv(written);
    // A record of one empty field writes an empty line, which is no record.
    std::size_t j = 1;
    for (const CsvRecord* r : clean) {
        if (r->Fields.size() == 1 && r->Fields[0].Text.empty()) continue;
        CHECK(j < again.size());
        CHECK(!again[j].Error);
        CHECK(again[j].Fields.size() == r->Fields.size());
        for (std::size_t i = 0; i < r->Fields.size(); ++i)
            CHECK(again[j].Fields[i].Text == r->Fields[i].Text);
        ++j;
    }
    CHECK(j == again.size());
    return 0;
}
