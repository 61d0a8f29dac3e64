/*
 * Turns CSV records into case rows, or into one message for a record that cannot be used.
 * ReadCaseRow checks a single record; ReadCaseRows runs it over a finished list and
 * CaseTableReader over records pulled one at a time, so both give the same rows and messages. The
 * first record counts as the header and never becomes a row. A rejected record does not end the
 * reading.
 */
#include "case_table_reader.h"

#include <optional>
#include <utility>

#include "text_encoding.h"

namespace {

std::string Location(int line, int column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// One record after the header: true with row filled in, or false with
// the one message that says why the record gives no row.
bool ReadCaseRow(const CsvRecord& record, int variableCount, const std::vector<std::string>& names,
                 CaseRow& row, std::string& error) {
    // Tested before the fields are counted, so a syntax fault gives one message and not a second
    // one about missing fields.
    if (record.Error) {
        error = Location(record.Error->Line, record.Error->Column) + ": " + record.Error->Message;
        return false;
    }
    const std::size_t expected = static_cast<std::size_t>(variableCount) + 1;
    const auto expectation = [&] {
        return "expected " + std::to_string(expected) + " fields (an id and " +
               std::to_string(variableCount) + " scores)";
    };
    const std::size_t found = record.Fields.size();
    // The column named is the first one missing: with variableCount 3, 4 fields are expected, and
    // a record with 2 is reported at column 3.
    if (found < expected) {
        const CsvField& last = record.Fields.back();
        error = Location(last.Line, static_cast<int>(found) + 1) +
                ": missing field: " + expectation() + ", found " + std::to_string(found);
        return false;
    }
    // Fields counts from 0 and columns from 1: with 4 expected, the first surplus field is
    // Fields[4], reported as column 5.
    if (found > expected) {
        const CsvField& extra = record.Fields[expected];
        error = Location(extra.Line, static_cast<int>(expected) + 1) + ": unexpected field \"" +
                DisplayText(extra.Text) + "\": " + expectation() + ", found " +
                std::to_string(found);
        return false;
    }

    row.Line = record.Line;
    // An id is written to the results as it stands (in UTF-8, a table of
    // an older Windows program read as Windows-1252); a control character
    // in it would reach the terminal raw.
    row.Id = TextAsUtf8(record.Fields[0].Text);
    if (const std::optional<char32_t> control = FirstControlCharacter(row.Id)) {
        error = Location(record.Fields[0].Line, 1) + ": the id \"" + DisplayText(row.Id) +
                "\" holds a control character (code " +
                std::to_string(static_cast<unsigned long>(*control)) + ")";
        return false;
    }
    // Field 0 is the id, so v indexes both the field and its score, and the column is v + 1. The
    // first unreadable score ends the row, so later ones are not reported.
    for (int v = 1; v <= variableCount; ++v) {
        const CsvField& field = record.Fields[static_cast<std::size_t>(v)];
        const auto value = ParseCsvNumber(field.Text);
        if (value) {
            row.Scores(v) = *value;
            continue;
        }
        // names counts from 0, hence v - 1. A name that is absent, empty or only spaces gives way
        // to the number, as in "score 2".
        std::string name = static_cast<std::size_t>(v) <= names.size() ? names[v - 1] : "";
        while (!name.empty() && name.back() == ' ') name.pop_back();
        const std::string score =
            name.empty() ? "score " + std::to_string(v) : "score on " + DisplayText(name);
        error = Location(field.Line, v + 1) + " (" + score + "): " +
                (field.Text.empty() ? std::string("empty field, expected a number")
                                    : "\"" + DisplayText(field.Text) + "\" is not a number");
        return false;
    }
    return true;
}

}  // namespace

std::vector<CaseRow> ReadCaseRows(const std::vector<CsvRecord>& records, int variableCount,
                                  const std::vector<std::string>& names,
                                  std::vector<std::string>& errors) {
    std::vector<CaseRow> rows;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        CaseRow row;
        std::string error;
        if (r == 0) {  // the header: only a fault in its syntax is reported
            // With Error set, ReadCaseRow returns false at its first check, so this call can only
            // yield the message.
            if (record.Error) ReadCaseRow(record, variableCount, names, row, error);
        } else if (ReadCaseRow(record, variableCount, names, row, error)) {
            rows.push_back(std::move(row));
        }
        if (!error.empty()) errors.push_back(std::move(error));
    }
    return rows;
}

CaseTableReader::CaseTableReader(std::string_view text, int variableCount,
                                 std::vector<std::string> names)
    : records_(text), variableCount_(variableCount), names_(std::move(names)) {}

CaseTableReader::CaseTableReader(std::istream& in, int variableCount,
                                 std::vector<std::string> names)
    : records_(in), variableCount_(variableCount), names_(std::move(names)) {}

// The messages are gathered locally because only the result of Next tells whether they belong to a
// row or to the end of the table. trailing is added to, not replaced.
std::optional<CaseRow> CaseTableReader::NextWithErrors(std::vector<std::string>& trailing) {
    std::vector<std::string> errors;
    std::optional<CaseRow> row = Next(errors);
    if (row)
        row->ErrorsBefore = std::move(errors);
    else
        trailing.insert(trailing.end(), errors.begin(), errors.end());
    return row;
}

std::optional<CaseRow> CaseTableReader::Next(std::vector<std::string>& errors) {
    while (std::optional<CsvRecord> record = records_.Next()) {
        // Made anew for each record, since a rejected one may already have set the line, the id
        // and some scores.
        CaseRow row;
        std::string error;
        if (!headerRead_) {
            // Set whether or not the header is faulty, so the second record is always read as a
            // case.
            headerRead_ = true;
            if (record->Error) ReadCaseRow(*record, variableCount_, names_, row, error);
            // Moved only after ReadCaseRow has used the record. A faulty header is kept too, so
            // Header() can return a record whose Error is set.
            header_ = std::move(record);
        } else if (ReadCaseRow(*record, variableCount_, names_, row, error)) {
            return row;
        }
        if (!error.empty()) errors.push_back(std::move(error));
    }
    return std::nullopt;
}
