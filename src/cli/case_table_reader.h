#pragma once

// Reading a case table's rows into case scores: all at once
// (ReadCaseRows) or one row at a time (CaseTableReader), with the same
// messages for the rows that cannot be read.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv_table.h"
#include "matrix_handling.h"

// One case of the table.
struct CaseRow {
    int Line = 0;    // physical line on which the row starts
    std::string Id;  // the first field, as written
    tVector Scores;  // entries 1 to k + 1, criterion first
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
// reader.
class CaseTableReader {
public:
    CaseTableReader(std::string_view text, int variableCount, std::vector<std::string> names);

    // The next row whose scores can be read, or nothing at the end of the
    // table. The messages of the records passed over on the way are added
    // to errors.
    std::optional<CaseRow> Next(std::vector<std::string>& errors);

private:
    CsvReader records_;
    int variableCount_;
    std::vector<std::string> names_;
    bool headerRead_ = false;
};
