#pragma once

// A record of what the worksheet holds between analyses: the texts of the
// k and N boxes, the grid's cells as typed, and the stored correlation
// matrix (20 x 20 double-precision reals). The desktop program copies its
// controls into this record; the command line fills it from its input.

#include <optional>
#include <string>
#include <vector>

#include "field_location.h"
#include "matrix_handling.h"

// 20 x 20 double-precision matrix with 1-based access; the correlation
// matrix as it is kept between analyses and in the saved file.
struct DoubleMatrix {
    double Entries[kMatrixSize][kMatrixSize] = {};

    double& operator()(int i, int j) { return Entries[i - 1][j - 1]; }
    double operator()(int i, int j) const { return Entries[i - 1][j - 1]; }

    // 1 on the diagonal, 0 elsewhere.
    static DoubleMatrix Identity();
};

// The n x n block of m widened to 80-bit reals; other entries 0.
tMatrix WidenMatrix(const DoubleMatrix& m, int n);

// Row r (from 0) of a grid, or an empty row when the grid holds fewer.
template <class Row>
Row RowOrEmptyOf(const std::vector<Row>& grid, int r) {
    if (r >= 0 && r < static_cast<int>(grid.size())) return grid[static_cast<std::size_t>(r)];
    return {};
}

// One grid row: the texts of grid columns 1 to 4, exactly as typed.
struct GridRow {
    std::string Name;       // column 1
    std::string Mean;       // column 2
    std::string SD;         // column 3
    std::string CaseScore;  // column 4

    // The cell of grid column 1 to 4; std::out_of_range for any other.
    std::string& Cell(int column);
    const std::string& Cell(int column) const;
};

struct WorksheetEntries {
    std::string PredictorCountText;  // txtInput1, as typed
    std::string SampleSizeText;      // txtInput2, as typed
    // The numbers the saved file's reader read for the two boxes (the texts
    // above are these numbers as the worksheet shows them, "%1.6g"). A run
    // takes them as read instead of parsing the texts; entries typed on
    // the worksheet have none.
    std::optional<double> PredictorCountRead;
    std::optional<double> SampleSizeRead;
    // Grid rows from row 0 (the criterion) on. May hold more rows than the
    // grid shows (hidden rows keep their text); a row that is not present
    // reads as four empty cells.
    std::vector<GridRow> Grid;
    // Variable 1 is the criterion, variables 2 to k + 1 the predictors.
    DoubleMatrix Matrix = DoubleMatrix::Identity();

    // Row r (from 0), or an empty row when the record holds fewer rows.
    GridRow RowOrEmpty(int r) const { return RowOrEmptyOf(Grid, r); }
};

// An entry of the worksheet at which a check can stop: the k box, the N
// box, a grid cell (Column 2 to 4 for mean, SD and case's score, Row from
// 0 for the criterion), or a cell of the correlation matrix form (Row and
// Column from 1, Column <= Row; the cell shows matrix element
// (Column, Row)).
enum class EntryField { None, PredictorCountBox, SampleSizeBox, GridCell, MatrixCell };

using EntryLocation = FieldLocation<EntryField>;

// Number of rows that get a default name at a start without a saved file.
inline constexpr int kDefaultNameRows = 11;

// Default name of grid row r: "Criterion" for row 0, "Predictor r" for
// rows 1 to 10, empty for any other row.
std::string DefaultVariableName(int row);

// The worksheet as a start without a saved file leaves it: both boxes
// empty, rows 0 to 10 with their default names and nothing else, the
// identity matrix.
WorksheetEntries FreshWorksheetEntries();
