#pragma once

// The checks that start an analysis, and the gathering of the worksheet's
// entries into the analysis record. Both front ends call these, so the
// rules and their order live in one place.

#include <string>
#include <vector>

#include "analysis_types.h"
#include "user_messages.h"
#include "worksheet_entries.h"
#include "worksheet_texts.h"

// The captions that name the fields in messages.
struct FieldLabels {
    std::string PredictorCount = kPredictorCountLabel;  // Label1
    std::string SampleSize = kSampleSizeLabel;          // Label2
    std::string VarNo = kVarNoLabel;                    // lblItems
    std::string SD = kSDLabel;                          // lblCol3
};

// Where the checks stopped; the caller moves the focus there.
enum class RunCheckStop {
    Passed,             // every check passed
    PredictorCountBox,  // k unreadable or out of range, or k > N - 2
    SampleSizeBox,      // N unreadable or out of range
    GridCell,           // the cell (Column, Row) of the grid
};

struct RunCheckResult {
    RunCheckStop Stop = RunCheckStop::Passed;
    int Column = 0;          // grid column 2 to 4 when Stop is GridCell
    int Row = 0;             // grid row from 0 when Stop is GridCell
    int PredictorCount = 0;  // k, when passed
    int SampleSize = 0;      // N, when passed

    bool Passed() const { return Stop == RunCheckStop::Passed; }
};

// Checks the entries in this order and stops at the first failure, whose
// message has then been shown:
//   1. k: ParseFieldValue, then CheckPredictorCount;
//   2. N: ParseFieldValue, then CheckSampleSize;
//   3. k <= N - 2, else the error " With a control sample size of %2d, the
//      maximum number of predictor vriables is %2d " with N and N - 2;
//   4. the grid column by column (Mean, SD, Case's Score) and within a
//      column rows 0 to k, each cell with ParseFieldValue under the label
//      VarNo followed directly by the row's number (1 to k + 1); SD cells
//      also with CheckSDPositive under the label SD.
// Rows missing from entries.Grid count as empty cells.
RunCheckResult CheckRunEntries(const WorksheetEntries& entries, UserMessages& messages,
                               const FieldLabels& labels = {});

// The analysis record from entries that passed CheckRunEntries with k and N:
// names PadRight(name, 13), means, SDs and case scores by ParseNumber of
// grid rows 0 to k, Correlations from the (k + 1) x (k + 1) block of
// entries.Matrix widened to 80 bits. The matrix must already be full and
// symmetric (as after an accepted matrix entry or AcceptMatrixValues);
// notes are the lines of the user's notes.
SummaryStatistics BuildSummaryStatistics(const WorksheetEntries& entries, int predictorCount,
                                         int sampleSize, IntervalKind interval,
                                         const std::vector<std::string>& notes,
                                         UserMessages& messages);
