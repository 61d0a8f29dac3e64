#pragma once

// Where the command line's analysis record comes from: a saved
// summary-statistics file or the built-in example. Either way the entries
// pass the desktop program's checks, in its order and with its messages
// (k, N, k against N, the grid column by column), then the matrix value
// check (every value above -1, off the diagonal below +1), before the
// record is built. An equation file gives a published equation's record
// in the same manner.

#include <optional>
#include <string>
#include <vector>

#include "analysis_types.h"
#include "equation_entries.h"
#include "published_equation.h"
#include "user_messages.h"
#include "worksheet_entries.h"

// A record that passed every check, with the variable names as typed
// (the record's own names are padded to 13 characters for the report).
struct PreparedAnalysis {
    SummaryStatistics Stats;
    std::vector<std::string> Names;  // criterion first
};

// Whether the entries' case scores take part. The cases command takes its
// scores from the case table, so it neither checks nor uses the file's.
enum class CaseScoreUse { Checked, Ignored };

// The built-in example: k = 3, N = 120; Memory (the criterion), Age,
// Education and Vocabulary, with their means, SDs, one case's scores and
// the correlations, typed as a user would type them.
WorksheetEntries ExampleEntries();

// Checks entries and builds the record. On the first failure its message
// has been shown, followed, when source names a file, by a line saying
// which line of that file holds the fault; the result is then empty.
std::optional<PreparedAnalysis> PrepareAnalysis(WorksheetEntries entries, IntervalKind interval,
                                                const std::vector<std::string>& notes,
                                                CaseScoreUse caseScores, const std::string& source,
                                                UserMessages& messages);

// Reads a saved summary-statistics file with the desktop program's reader,
// then PrepareAnalysis. A file that is missing, cannot be read, or holds a
// fault is reported and gives an empty result.
std::optional<PreparedAnalysis> PrepareFromFile(const std::string& path, IntervalKind interval,
                                                const std::vector<std::string>& notes,
                                                CaseScoreUse caseScores, UserMessages& messages);

// A published equation that passed every check, with the variable names
// as typed, criterion first.
struct PreparedEquation {
    PublishedEquation Equation;
    std::vector<std::string> Names;
};

// Checks a published equation's entries (CheckEquationEntries, then for
// two or more predictors the matrix value check) and builds the record.
// On the first failure its message has been shown, followed, when source
// names a file, by a line saying which line of that file holds the fault;
// the result is then empty.
std::optional<PreparedEquation> PrepareEquation(EquationEntries entries, IntervalKind interval,
                                                const std::vector<std::string>& notes,
                                                CaseScoreUse caseScores, const std::string& source,
                                                UserMessages& messages);

// Reads an equation file, then PrepareEquation. A file that is missing or
// holds a fault is reported and gives an empty result.
std::optional<PreparedEquation> PrepareEquationFromFile(const std::string& path,
                                                        IntervalKind interval,
                                                        const std::vector<std::string>& notes,
                                                        CaseScoreUse caseScores,
                                                        UserMessages& messages);
