#pragma once

// The checks that start the analysis of a case against a published
// equation, and the gathering of the entries into the equation record, in
// the manner of the run checks of an analysis from summary statistics:
// the same parsers, range checks and message style, the first failure
// shown and the place where it stands reported to the caller.

#include <string>
#include <vector>

#include "equation_entries.h"
#include "equation_texts.h"
#include "published_equation.h"
#include "user_messages.h"
#include "worksheet_texts.h"

// The captions that name the fields in messages.
struct EquationFieldLabels {
    std::string PredictorCount = kPredictorCountLabel;
    std::string SampleSize = kEquationSampleSizeLabel;
    std::string Intercept = kInterceptLabel;
    std::string StandardError = kStandardErrorLabel;
    std::string RSquared = kRSquaredLabel;
    std::string VarNo = kVarNoLabel;
    std::string SD = kSDLabel;
};

// Where the checks stopped; the caller moves the focus there.
enum class EquationCheckStop {
    Passed,
    PredictorCountBox,  // k unreadable or out of range, or k > N - 2
    SampleSizeBox,
    InterceptBox,
    StandardErrorBox,  // s_e unreadable or not above 0, or neither s_e nor R^2 entered
    RSquaredBox,       // R^2 unreadable or out of range, or both s_e and R^2 entered
    GridCell,          // the cell (Column, Row) of the equation's grid
};

struct EquationCheckResult {
    EquationCheckStop Stop = EquationCheckStop::Passed;
    int Column = 0;          // grid column 2 to 5 when Stop is GridCell
    int Row = 0;             // grid row from 0 when Stop is GridCell
    int PredictorCount = 0;  // k, when passed
    int SampleSize = 0;      // N, when passed
    EquationAccuracy Accuracy = EquationAccuracy::StandardErrorOfEstimate;  // when passed

    bool Passed() const { return Stop == EquationCheckStop::Passed; }
};

// Checks the entries in this order and stops at the first failure, whose
// message has then been shown:
//   1. k: ParseFieldValue, then CheckPredictorCount;
//   2. N: ParseFieldValue, then CheckSampleSize (and no larger than an
//      int holds);
//   3. k <= N - 2, with the run checks' error message;
//   4. the intercept: ParseFieldValue;
//   5. the accuracy: exactly one of s_e and R^2 must be entered (an empty
//      text is not entered); s_e with ParseFieldValue and above 0, R^2 with
//      ParseFieldValue and from 0 to below 1;
//   6. the grid column by column: Beta and Mean for rows 1 to k, SD for
//      rows 0 to k (row 0, the criterion's SD, only when R^2 is entered or
//      the cell is not empty) with CheckSDPositive as well, Case's Score
//      for rows 0 to k. Each cell with ParseFieldValue under the label
//      VarNo followed directly by the row's number (1 to k + 1); SD cells
//      also with CheckSDPositive under the label SD.
// The predictors' correlation matrix is not checked here: the matrix form
// (or AcceptMatrixValues) checks it, and the analysis tests it for
// positive definiteness.
EquationCheckResult CheckEquationEntries(const EquationEntries& entries, UserMessages& messages,
                                         const EquationFieldLabels& labels = {});

// The equation record from entries that passed CheckEquationEntries:
// names PadRight(name, 13), numbers by ParseNumber, the criterion's SD 0
// when its cell is empty, PredictorCorrelations from the k x k block of
// entries.Matrix widened to 80 bits (1 for k = 1). For k >= 2 the matrix
// must already be full and symmetric (as after an accepted matrix entry
// or AcceptMatrixValues).
PublishedEquation BuildPublishedEquation(const EquationEntries& entries,
                                         const EquationCheckResult& check, IntervalKind interval,
                                         const std::vector<std::string>& notes,
                                         UserMessages& messages);
