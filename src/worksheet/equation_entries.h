#pragma once

// What the worksheet holds for a published regression equation, as typed:
// the texts of k, N, the intercept and the equation's accuracy (the
// standard error of estimate, or R squared with the criterion's SD), a
// grid with one row for the criterion and one for each predictor, and the
// predictors' correlation matrix. The desktop program copies its controls
// into this record; the command line fills it from the equation file.

#include <string>
#include <vector>

#include "worksheet_entries.h"

// One row of the equation's grid: the texts of columns 1 to 5, as typed.
// Row 0 is the criterion, which uses only its name, its SD (the
// criterion's SD s_y) and the case's score; rows 1 to k are the predictors.
struct EquationRow {
    std::string Name;         // column 1
    std::string Coefficient;  // column 2: b_i (not used in row 0)
    std::string Mean;         // column 3 (not used in row 0)
    std::string SD;           // column 4
    std::string CaseScore;    // column 5

    // The cell of column 1 to 5; std::out_of_range for any other.
    std::string& Cell(int column);
    const std::string& Cell(int column) const;
};

// Columns of the equation's grid.
inline constexpr int kEquationNameColumn = 1;
inline constexpr int kEquationCoefficientColumn = 2;
inline constexpr int kEquationMeanColumn = 3;
inline constexpr int kEquationSDColumn = 4;
inline constexpr int kEquationCaseScoreColumn = 5;

struct EquationEntries {
    std::string PredictorCountText;  // k
    std::string SampleSizeText;      // N of the sample the equation was built on
    std::string InterceptText;       // a
    std::string StandardErrorText;   // s_e; empty when R squared is given instead
    std::string RSquaredText;        // R^2; empty when s_e is given instead
    // Rows from row 0 (the criterion) on; a row that is not present reads
    // as five empty cells.
    std::vector<EquationRow> Grid;
    // The predictors' correlations: variable i is predictor i.
    DoubleMatrix Matrix = DoubleMatrix::Identity();

    // Row r (from 0), or an empty row when the record holds fewer rows.
    EquationRow RowOrEmpty(int r) const { return RowOrEmptyOf(Grid, r); }
};
