#pragma once

// Fixed-size dense linear algebra for the analysis: 20 x 20 matrices and
// 20-entry vectors of 80-bit reals, masks that pick a subset of the
// variables, a Gauss-Jordan inverse, a Cholesky test of positive
// definiteness and the printing of a matrix as lines of text.
//
// Every type is a value type with 1-based element access, as the
// analysis numbers its variables; a routine given n works on the top-left
// n x n block. Inputs are taken by value (so an output may be the same
// variable as an input) and nothing here allocates.

#include <string>
#include <vector>

#include "extended.h"

inline constexpr int kMatrixSize = 20;

struct tMatrix {
    Extended Entries[kMatrixSize][kMatrixSize] = {};

    Extended& operator()(int i, int j) { return Entries[i - 1][j - 1]; }
    Extended operator()(int i, int j) const { return Entries[i - 1][j - 1]; }

    bool operator==(const tMatrix&) const = default;
};

struct tVector {
    Extended Entries[kMatrixSize] = {};

    Extended& operator()(int i) { return Entries[i - 1]; }
    Extended operator()(int i) const { return Entries[i - 1]; }

    bool operator==(const tVector&) const = default;
};

struct tMask {
    bool Entries[kMatrixSize] = {};

    bool& operator()(int i) { return Entries[i - 1]; }
    bool operator()(int i) const { return Entries[i - 1]; }
};

// Sets all 400 entries of output to 0.
void ZeroMatrix(tMatrix& output);

// Sets entries 1 to n of mask to true; the rest are left as they were.
void FillMask(int n, tMask& mask);

// Zeroes entries 1 to n of output, then copies each selected v(i) to the
// next free entry of output, in order.
void SelectByMask(int n, tVector v, tMask mask, tVector& output);

// Zeroes output, then packs the selected rows and columns of m's n x n
// block into output's top-left corner, keeping their order.
void SubMatrixByMask(tMatrix m, int n, tMask mask, tMatrix& output);

// output(i) = sum over j = 1..n of m(i, j) * v(j), for i = 1..n.
void MultiplyMatrixVector(tMatrix m, int n, tVector v, tVector& output);

// Gauss-Jordan inverse of a's n x n block into b (other entries 0). The
// pivot is the first row at or below the diagonal with |entry| >= 1e-10;
// when a column has none the routine stops there, leaving b partly reduced.
void InvertMatrix(tMatrix a, int n, tMatrix& b);

// Cholesky test: true when every pivot is at least 1e-12. Only the entries
// on and below the diagonal are read.
bool IsPositiveDefinite(int n, tMatrix a);

// Appends the title, one line per row (three blanks, then each entry as
// "%5.5f" followed by three blanks) and one empty line.
void PrintMatrix(tMatrix m, int n, const std::string& title, std::vector<std::string>& lines);
