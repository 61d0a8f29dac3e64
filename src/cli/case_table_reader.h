#pragma once

// Reading a case table's rows into case scores: all at once
// (ReadCaseRows) or one row at a time (CaseTableReader), with the same
// messages for the rows that cannot be read.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv_table.h"
#include "matrix_handling.h"

// One case of the table.
struct CaseRow {
    int Line = 0;    // physical line on which the row starts
    std::string Id;  // the first field, as written (as UTF-8)
    tVector Scores;  // entries 1 to k + 1, criterion first
    // The messages of the records just before this row that gave no row,
    // when the table is streamed (CaseTableReader::NextWithErrors), so that
    // they are reported in the table's order with the row's own results.
    std::vector<std::string> ErrorsBefore;
};

// The rows of a parsed table whose scores can all be read. records[0] is
// the header and is skipped. variableCount is k + 1; names are the
// variables' names (for the messages). Every other record that is
// malformed, has the wrong number of fields or an unreadable number adds
// one message "line L, column C: ..." to errors and gives no row.
std::vector<CaseRow> ReadCaseRows(const std::vector<CsvRecord>& records, int variableCount,
                                  const std::vector<std::string>& names,
                                  std::vector<std::string>& errors);

// The same rows and messages as ReadCaseRows(ParseCsv(text), ...), one
// row at a time, holding only the row being read. text must outlive the
// reader. From a stream, the table is read in pieces as the rows are
// taken (CsvReader), so that memory does not grow with the table.
class CaseTableReader {
public:
    CaseTableReader(std::string_view text, int variableCount, std::vector<std::string> names);
    CaseTableReader(std::istream& in, int variableCount, std::vector<std::string> names);

    // The next row whose scores can be read, or nothing at the end of the
    // table. The messages of the records passed over on the way are added
    // to errors.
    std::optional<CaseRow> Next(std::vector<std::string>& errors);
    // The next row with the messages of the records passed over on the
    // way in its ErrorsBefore; at the end of the table, nothing, and the
    // messages of the records after the last row go to trailing.
    std::optional<CaseRow> NextWithErrors(std::vector<std::string>& trailing);
    // The first record (the header), once the first row has been asked
    // for; nothing for an empty table.
    const std::optional<CsvRecord>& Header() const { return header_; }
    // The bytes of the table read so far.
    std::uintmax_t Consumed() const { return records_.Consumed(); }
    // True when the table could not be read to its end.
    bool ReadFailed() const { return records_.ReadFailed(); }

private:
    CsvReader records_;
    int variableCount_;
    std::vector<std::string> names_;
    bool headerRead_ = false;
    std::optional<CsvRecord> header_;
};
