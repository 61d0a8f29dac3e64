#pragma once

// The cases command's work: turning the rows of a case table into case
// scores, and analysing every row against one set of summary statistics,
// or one published equation, on several threads. Each row is a complete,
// independent analysis with that row's scores, so the results do not
// depend on the number of threads or on the order in which rows finish.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "analysis_types.h"
#include "csv_table.h"
#include "published_equation.h"
#include "user_messages.h"

// One case of the table.
struct CaseRow {
    int Line = 0;    // physical line on which the row starts
    std::string Id;  // the first field, as written (as UTF-8)
    tVector Scores;  // entries 1 to k + 1, criterion first
};

// The rows of a parsed table whose scores can all be read. records[0] is
// the header and is skipped. variableCount is k + 1; names are the
// variables' names (for the messages). Every other record that is
// malformed, has the wrong number of fields, an unreadable number or an id
// holding a control character adds one message "line L, column C: ..." to
// errors and gives no row. An id that is not valid UTF-8 is read as
// Windows-1252.
std::vector<CaseRow> ReadCaseRows(const std::vector<CsvRecord>& records, int variableCount,
                                  const std::vector<std::string>& names,
                                  std::vector<std::string>& errors);

// The outcome of one row: the analysis's outcome, or the reason it failed.
struct CaseRowResult {
    bool Succeeded = false;
    AnalysisOutcome Outcome;
    std::string Error;
};

// The analysis of one row: its scores (entries 1 to k + 1, criterion
// first) to an outcome, with the row's messages. Called on several
// threads at once.
using CaseRowAnalysis = std::function<AnalysisOutcome(const tVector& scores, UserMessages&)>;

// RunAnalysis of base with the row's scores. The regression is built once,
// here, and shared by the rows, which only analyse their scores against
// it; a fault in building it is every row's error.
CaseRowAnalysis SummaryRowAnalysis(const SummaryStatistics& base);
// RunEquationAnalysis of base with the row's scores; the outcome holds the
// case's results (NotPositiveDefinite, Case, PredictedScore,
// StandardErrorForCase) and no regression.
CaseRowAnalysis EquationRowAnalysis(const PublishedEquation& base);

// Called on the worker thread that analysed row i, with its result,
// before the row counts as done. Calls for different rows run at the same
// time: it may touch nothing but what belongs to row i, and it must not
// throw.
using CaseRowDone = std::function<void(std::size_t i, const CaseRowResult& result)>;

// Analyses every row with analyse, on up to threads threads (at least
// one). Messages shown during a row's analysis go to messages, preceded by
// "line L: ". progress, when given, is called on the calling thread with
// the number of rows done, a few times a second and once at the end;
// rowDone, when given, as said above. results[i] belongs to rows[i].
std::vector<CaseRowResult> AnalyseCases(const CaseRowAnalysis& analyse,
                                        const std::vector<CaseRow>& rows, unsigned threads,
                                        UserMessages& messages,
                                        const std::function<void(std::size_t)>& progress = {},
                                        const CaseRowDone& rowDone = {});

// AnalyseCases with SummaryRowAnalysis(base).
std::vector<CaseRowResult> AnalyseCases(const SummaryStatistics& base,
                                        const std::vector<CaseRow>& rows, unsigned threads,
                                        UserMessages& messages,
                                        const std::function<void(std::size_t)>& progress = {},
                                        const CaseRowDone& rowDone = {});
