#pragma once

// Reading a correlation matrix pasted into the matrix form, as a table
// copied from a paper or a spreadsheet comes: numbers separated by
// blanks, tabs, commas followed by a blank, or line breaks, laid out as
// the lower triangle with or without its diagonal, or as the full square
// matrix. Toolkit-free, so that it can be tested on its own.

#include <cstddef>
#include <string>
#include <vector>

// The longest text taken as a pasted matrix: a 19 x 19 matrix written
// out in full with generous spacing needs about 4 KB. A longer text is
// refused before it is looked at, so that a huge paste cannot hold the
// form.
inline constexpr std::size_t kLongestPastedMatrix = 64 * 1024;

enum class PastedLayout { None, LowerWithoutDiagonal, LowerWithDiagonal, FullSquare };

struct PastedMatrix {
    bool Accepted = false;
    PastedLayout Layout = PastedLayout::None;
    // Why the text was refused, as the user is told; empty when accepted.
    std::string Problem;
    // Size x Size values, row by row; the diagonal is 1 and the matrix is
    // symmetric (a triangle is mirrored). Empty when refused.
    int Size = 0;
    std::vector<double> Values;

    // Element in row r, column c, both counted from 1.
    double At(int r, int c) const {
        return Values[static_cast<std::size_t>((r - 1) * Size + (c - 1))];
    }
};

// Reads text as the correlation matrix of size variables (size >= 2).
//
// Numbers: an optional sign ("-", "+" or the typographic minus U+2212),
// digits with at most one decimal separator ("." or ","), such as 0.45,
// .45, -0,3 or 1. The layout follows from the count of numbers: n(n-1)/2
// is the triangle without the diagonal, n(n+1)/2 the triangle with it,
// n*n the full matrix. When the text spans several lines, each line must
// be one row of that layout. A diagonal that is given must hold 1s, and a
// full matrix must be symmetric. Anything else is refused with a reason;
// a text longer than kLongestPastedMatrix at once, naming its size. A
// token quoted in a reason shows at most 40 characters, control
// characters written out (DisplayText).
PastedMatrix ParsePastedMatrix(const std::string& text, int size);

// True when text is an ordinary paste of one value into the cell: at most
// one number or word, and no longer than kLongestPastedMatrix (a longer
// text goes to ParsePastedMatrix, which refuses it).
bool IsSingleValuePaste(const std::string& text);

// The count of numbers-or-words in text, split as ParsePastedMatrix splits
// it: one or none means an ordinary paste of a single value.
int PastedTokenCount(const std::string& text);
