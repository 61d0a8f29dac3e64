#pragma once

// The value checks of the correlation matrix form's Continue: every cell
// must be readable, no value may be -1 or below, and off the diagonal no
// value may be +1 or above. A value out of range shows kMatrixRangeMessage
// as an information message. The question about cells left at "0.000"
// belongs to the desktop form and is not asked here.
//
// Cells are named as on the form: the cell in row r and column c (both
// from 1) shows matrix element (c, r); in lower-triangle mode only the
// cells with r >= c exist.

#include <optional>
#include <string>

#include "user_messages.h"
#include "worksheet_entries.h"

// A correlation as the matrix form shows it and the saved file holds it:
// with three decimals ("%5.3f", as 0.500 or -0.240) when those read back
// as the same double, otherwise with the fewest digits that do (0.99849),
// so that a value with more decimals is never rounded on the way.
// Infinities and NaN are not correlations; callers check first.
std::string MatrixValueText(double value);

// Range test of one value, as the matrix form's Continue applies it: shows
// the message and returns false when it fails.
bool CheckMatrixValueRange(double value, bool onDiagonal, UserMessages& messages);

// One cell's text as Continue reads it: ParseNumber (its own warning on
// an unreadable text, InputError set), then the range test. The value is
// the nearest double to the number typed (what a file holding that text
// reads as), not ParseNumber's digit sum, which may lie a unit in the last
// place beside it. The value, or std::nullopt when either step failed.
std::optional<double> CheckMatrixCellText(const std::string& text, bool onDiagonal,
                                          UserMessages& messages);

struct MatrixCheckResult {
    bool Passed = true;
    int Row = 0;     // form row of the first failing cell (from 1)
    int Column = 0;  // form column of the first failing cell (from 1)
};

// For a matrix that is already numbers (for example read from the saved
// file): visits the n x n lower triangle as Continue does, column by
// column and within a column from the diagonal down, testing element
// (c, r). When every cell passes, mirrors each element (c, r) into (r, c),
// so that the n x n block is full and symmetric, as after an accepted
// matrix entry. On the first failure stops, leaves the matrix unchanged
// and reports that cell. n must be from 1 to 20.
MatrixCheckResult AcceptMatrixValues(DoubleMatrix& matrix, int n, UserMessages& messages);
