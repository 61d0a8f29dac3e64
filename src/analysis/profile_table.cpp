/*
 * Writes the profile as comma-separated text. Columns pairs each key with its value in one ordered
 * list, and ProfileCsv runs through that list both for the header and for each row, so headings
 * and fields stay in step. Names and file names go through ProfileCsvField, as they may hold
 * separators.
 */
#include "profile_table.h"

#include <cmath>

#include "analysis_error.h"
#include "decimal_text.h"

namespace {

struct Column {
    const char* Key;
    Extended Value;
    LimitPlace Place = LimitPlace::Exact;
    // False for the limit that a one-sided interval does not define: its
    // field stays empty, as in the case tables.
    bool Defined = true;
};

// The order here is the column order of the table, so moving or inserting an entry changes the
// layout for whoever reads it.
std::vector<Column> Columns(const ProfileRow& row) {
    const CaseResults& c = row.Case;
    const bool lower = row.Interval != IntervalKind::OneSidedUpper;
    const bool upper = row.Interval != IntervalKind::OneSidedLower;
    return {
        {"obtained", row.Obtained},
        {"predicted", row.Predicted},
        {"discrepancy", row.Discrepancy},
        {"se_additional_case", row.StandardErrorForCase},
        {"t", c.TValue},
        {"df", c.DF},
        {"p_one_tailed", c.OneTailedP},
        {"p_two_tailed", c.TwoTailedP},
        {"percentage", c.Percentage},
        {"percentage_lower", c.PercentageLower, c.PercentageLowerPlace, lower},
        {"percentage_upper", c.PercentageUpper, c.PercentageUpperPlace, upper},
        {"zop", c.ZOP},
        {"zop_lower", c.ZOPLower, c.ZOPLowerPlace, lower},
        {"zop_upper", c.ZOPUpper, c.ZOPUpperPlace, upper},
    };
}

}  // namespace

std::string ProfileCsvField(const std::string& text) {
    bool quote = false;
    // The cast matters where char is signed: bytes of non-ASCII letters would be negative there,
    // count as below 0x20 and force quotes.
    for (const char c : text)
        quote = quote || c == ',' || c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    if (!quote) return text;
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    return field + "\"";
}

std::string ProfileCsv(const CaseProfile& profile) {
    std::string csv = "test,file";
    // A default row serves just to obtain the keys; its values are not read. The header is thus
    // written even for a profile without rows.
    for (const Column& column : Columns(ProfileRow{})) csv += std::string(",") + column.Key;
    csv += ",impairment,abnormal\n";
    for (const ProfileRow& row : profile.Rows) {
        csv += ProfileCsvField(row.Name) + "," + ProfileCsvField(row.FileName);
        for (const Column& column : Columns(row)) {
            csv += ',';
            // The comma is already written, so skipping the value leaves an empty field and later
            // columns keep their place. This comes before the finiteness test, so a limit that is
            // not printed cannot raise the error.
            if (!column.Defined || column.Place != LimitPlace::Exact) continue;
            if (!std::isfinite(column.Value))
                throw EAnalysisError(std::string("The value of ") + column.Key +
                                     " is not a finite number and cannot be written.");
            csv += FormatGeneral(column.Value, 17);
        }
        csv += std::string(",") + ImpairmentDirectionWord(row.Direction) + "," +
               (row.Abnormal ? "yes" : "no") + "\n";
    }
    return csv;
}
