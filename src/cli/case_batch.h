#pragma once

// The cases command's work: turning the rows of a case table into case
// scores, and analysing every row against one set of summary statistics
// on several threads. Each row gets exactly what RunAnalysis gives for the
// summary statistics with that row's scores, from one shared model of the
// regression, so the results do not depend on the number of threads or on
// the order in which rows finish.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "analysis_types.h"
#include "csv_table.h"
#include "user_messages.h"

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

// The outcome of one row: the analysis's outcome, or the reason it failed.
struct CaseRowResult {
    bool Succeeded = false;
    AnalysisOutcome Outcome;
    std::string Error;
};

// Analyses every row with base's summary statistics and the row's scores,
// on up to threads threads (at least one). The regression is built once
// and shared by the rows. The analysis shows no messages of its own at
// present; messages is where they would go. progress, when given,
// is called on the calling thread with the number of rows done, a few
// times a second and once at the end. rowDone, when given, is called on
// the worker thread that analysed row i, with its result, before the row
// counts as done; calls for different rows run at the same time, so it
// may touch nothing but what belongs to row i, and it must not throw.
// results[i] belongs to rows[i].
std::vector<CaseRowResult> AnalyseCases(
    const SummaryStatistics& base, const std::vector<CaseRow>& rows, unsigned threads,
    UserMessages& messages, const std::function<void(std::size_t)>& progress = {},
    const std::function<void(std::size_t, const CaseRowResult&)>& rowDone = {});
