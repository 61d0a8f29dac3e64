/*
 * Small dense linear algebra on the leading n by n block of 1-based matrices: masked selection,
 * products, inversion, a definiteness test and text output. Inputs are taken by value, so the
 * elimination and factorisation work directly on their argument. Masked selection packs the chosen
 * entries to the front, giving a smaller system that the other routines can take with a reduced n.
 */
#include "matrix_handling.h"

#include <cmath>

#include "decimal_text.h"

void ZeroMatrix(tMatrix& output) {
    // Clears the whole storage, not only the leading n by n block.
    for (auto& row : output.Entries)
        for (auto& entry : row) entry = 0.0L;
}

void FillMask(int n, tMask& mask) {
    for (int i = 1; i <= n; ++i) mask(i) = true;
}

void SelectByMask(int n, tVector v, tMask mask, tVector& output) {
    // Zeroing first leaves the unselected tail at 0: (5, 7, 9) with mask (true, false, true) gives
    // (5, 9, 0).
    for (int i = 1; i <= n; ++i) output(i) = 0.0L;
    int next = 0;
    for (int i = 1; i <= n; ++i)
        if (mask(i)) output(++next) = v(i);
}

void SubMatrixByMask(tMatrix m, int n, tMask mask, tMatrix& output) {
    ZeroMatrix(output);
    int p = 0;
    int q = 0;
    for (int i = 1; i <= n; ++i) {
        if (mask(i)) ++p;
        for (int j = 1; j <= n; ++j) {
            if (mask(i) && mask(j)) {
                ++q;
                output(p, q) = m(i, j);
            }
        }
        // The column counter restarts for each source row, while p advances only on selected rows;
        // with indices 1 and 3 selected, m(3, 1) lands in output(2, 1).
        q = 0;
    }
}

void MultiplyMatrixVector(tMatrix m, int n, tVector v, tVector& output) {
    for (int i = 1; i <= n; ++i) {
        Extended sum = 0.0L;
        for (int j = 1; j <= n; ++j) sum += m(i, j) * v(j);
        output(i) = sum;
    }
}

void InvertMatrix(tMatrix a, int n, tMatrix& b) {
    ZeroMatrix(b);
    for (int i = 1; i <= n; ++i) b(i, i) = 1.0L;

    for (int k = 1; k <= n; ++k) {
        // The first usable pivot, not the largest: the matrices handed in are
        // positive definite correlation matrices, whose diagonal never vanishes.
        int p = k;
        while (p <= n && std::fabs(a(p, k)) < 1e-10L) ++p;
        // b is then only partly reduced and nothing is reported, so it holds the inverse only if
        // every column found a pivot.
        if (p > n) return;

        for (int j = 1; j <= n; ++j) {
            std::swap(a(p, j), a(k, j));
            std::swap(b(p, j), b(k, j));
        }

        // Taken before the loop, which overwrites a(k, k) with 1.
        const Extended t = 1.0L / a(k, k);
        for (int j = 1; j <= n; ++j) {
            a(k, j) *= t;
            b(k, j) *= t;
        }

        for (int r = 1; r <= n; ++r) {
            if (r == k) continue;
            // Saved first because the step j = k clears a(r, k).
            const Extended f = -a(r, k);
            for (int j = 1; j <= n; ++j) {
                a(r, j) = f * a(k, j) + a(r, j);
                b(r, j) = f * b(k, j) + b(r, j);
            }
        }
    }
}

// Cholesky test that reads only the diagonal and lower triangle, so symmetry is assumed; n must be
// at least 1.
bool IsPositiveDefinite(int n, tMatrix a) {
    tMatrix& l = a;                          // factorised in place on the copy
    if (!(l(1, 1) >= 1e-12L)) return false;  // also false for NaN
    l(1, 1) = std::sqrt(l(1, 1));
    for (int i = 2; i <= n; ++i) l(i, 1) = l(i, 1) / l(1, 1);

    for (int j = 2; j <= n; ++j) {
        // The pivot left after earlier columns: unit diagonal and correlation 0.6 give 1 - 0.36 =
        // 0.64, while correlation 1 gives 0 and fails.
        Extended s = l(j, j);
        for (int m = 1; m <= j - 1; ++m) s -= l(j, m) * l(j, m);
        // Also false for a NaN pivot, which no comparison passes.
        if (!(s >= 1e-12L)) return false;
        l(j, j) = std::sqrt(s);
        for (int i = j + 1; i <= n; ++i) {
            Extended t = l(i, j);
            for (int m = 1; m <= j - 1; ++m) t -= l(j, m) * l(i, m);
            l(i, j) = t / l(j, j);
        }
    }
    return true;
}

void PrintMatrix(tMatrix m, int n, const std::string& title, std::vector<std::string>& lines) {
    lines.push_back(title);
    for (int i = 1; i <= n; ++i) {
        std::string row = "   ";
        for (int j = 1; j <= n; ++j) {
            // "%5.5Lf" (never narrower than 5 characters with its five
            // decimals) followed by three blanks.
            row += FormatFixed(m(i, j), 5);
            row += "   ";
        }
        lines.push_back(row);
    }
    lines.emplace_back();
}
