#pragma once

// Where the command line's analysis record comes from: a saved
// summary-statistics file or the built-in example. Either way the entries
// go through the worksheet's preparation of a run (its checks in their
// order and with their messages, then the matrix value check) before the
// record is built. An equation file gives a published equation's record
// through the preparation of an equation, in the same manner.

#include <optional>
#include <string>
#include <vector>

#include "analysis_types.h"
#include "input_file.h"
#include "published_equation.h"
#include "run_preparation.h"
#include "user_messages.h"
#include "worksheet_entries.h"

// A record that passed every check, with the variable names as typed
// (the record's own names are padded to 13 characters for the report).
struct PreparedAnalysis {
    SummaryStatistics Stats;
    std::vector<std::string> Names;  // criterion first
};

// The built-in example: k = 3, N = 120; Memory (the criterion), Age,
// Education and Vocabulary, with their means, SDs, one case's scores and
// the correlations, typed as a user would type them.
WorksheetEntries ExampleEntries();

// Prepares the run from entries. On the first failure its message has
// been shown and the result is empty.
std::optional<PreparedAnalysis> PrepareAnalysis(const WorksheetEntries& entries,
                                                IntervalKind interval,
                                                const std::vector<std::string>& notes,
                                                CaseScoreUse caseScores, UserMessages& messages);

// Takes a saved summary-statistics file apart with the desktop program's
// reader, reading it completely (every line there and as the layout says),
// then prepares the run from it. A file that holds a fault is reported and
// gives an empty result; a fault found by the checks is followed by a line
// saying which line of the file holds it (and, for a correlation, what the
// line holds).
std::optional<PreparedAnalysis> PrepareFromFile(const InputFile& file, IntervalKind interval,
                                                const std::vector<std::string>& notes,
                                                CaseScoreUse caseScores, UserMessages& messages);

// A published equation that passed every check, with the variable names
// as typed, criterion first.
struct PreparedEquation {
    PublishedEquation Equation;
    std::vector<std::string> Names;
};

// Takes an equation file apart, then prepares the equation from it. A
// file that holds a fault is reported and gives an empty result; a fault
// found by the checks is followed by a line saying which line of the file
// holds it (and, for a correlation, what the line holds).
std::optional<PreparedEquation> PrepareEquationFromFile(const InputFile& file,
                                                        IntervalKind interval,
                                                        const std::vector<std::string>& notes,
                                                        CaseScoreUse caseScores,
                                                        UserMessages& messages);
