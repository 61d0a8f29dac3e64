#pragma once

// The profile as a CSV table, the same for the command line and the
// desktop program: a header line, then one row per test with the test's
// name and file, the case's results under the keys of the report
// command's JSON (obtained, predicted, discrepancy, se_additional_case, t,
// df, p_one_tailed, p_two_tailed, percentage, percentage_lower,
// percentage_upper, zop, zop_lower, zop_upper), the side of impairment
// and whether the result is abnormal. Numbers have 17 significant digits,
// enough to read back each value exactly, with a full stop; a limit
// beyond the range of the non-central t distribution is an empty field.

#include <string>

#include "case_profile.h"

std::string ProfileCsv(const CaseProfile& profile);

// A CSV field: in double quotes, inner quotes doubled, when it holds a
// comma, a quote or a control character; otherwise unchanged.
std::string ProfileCsvField(const std::string& text);
