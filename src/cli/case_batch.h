#pragma once

// The cases command's work: analysing every row of a case table against
// one set of summary statistics, or one published equation, on several
// threads. Each row is a complete, independent analysis with that row's
// scores, so the results do not depend on the number of threads or on the
// order in which rows finish.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis_types.h"
#include "case_table_reader.h"
#include "published_equation.h"
#include "user_messages.h"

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

// Called on the thread that analysed row i, with its result,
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

// What a row's result becomes for the output: its entry (a CSV row or a
// JSON object), the lines it adds to the messages, and whether the row
// failed (then the entry is not written).
struct CaseRowOutput {
    std::string Entry;
    std::vector<std::string> Notes;
    bool Failed = false;
    bool ReadFailed = false;  // records before the row could not be read
};

// The next row to analyse, or nothing at the end; called on one thread at
// a time.
using CaseRowSource = std::function<std::optional<CaseRow>()>;
// A row's result made into output, on the thread that analysed it (so
// that the formatting runs in parallel too); for different rows at the
// same time, and it must not throw.
using CaseRowFormat = std::function<CaseRowOutput(const CaseRow& row, const CaseRowResult& result)>;
// Takes the rows' outputs on the calling thread, in row order; false
// stops the batch (no further row is started or delivered).
using CaseRowSink = std::function<bool(const CaseRowOutput& output)>;

// Analyses the rows of source as AnalyseCases does, but hands each row's
// output to sink in row order as soon as it and every row before it are
// done, holding only a bounded window of rows at a time, so that memory
// does not grow with the number of rows. progress, when given, is called
// on the calling thread with the number of rows done. Returns the number
// of rows delivered to sink.
std::size_t StreamCases(const CaseRowAnalysis& analyse, const CaseRowSource& source,
                        unsigned threads, UserMessages& messages,
                        const std::function<void(std::size_t)>& progress,
                        const CaseRowFormat& format, const CaseRowSink& sink);
