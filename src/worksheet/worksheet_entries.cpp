/*
 * Builds the worksheet record's starting values, with row names taken from DefaultVariableName,
 * and reaches grid cells by column number.
 */
#include "worksheet_entries.h"

#include <stdexcept>
#include <utility>

DoubleMatrix DoubleMatrix::Identity() {
    DoubleMatrix m;
    for (int i = 1; i <= kMatrixSize; ++i) m(i, i) = 1.0;
    return m;
}

// n must not exceed kMatrixSize, since DoubleMatrix does not check its indexes.
tMatrix WidenMatrix(const DoubleMatrix& m, int n) {
    tMatrix wide;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) wide(i, j) = static_cast<Extended>(m(i, j));
    return wide;
}

std::string& GridRow::Cell(int column) {
    // The const overload does the lookup; const can be cast away because this overload runs only
    // on a non-const row.
    return const_cast<std::string&>(std::as_const(*this).Cell(column));
}

const std::string& GridRow::Cell(int column) const {
    switch (column) {
        case 1:
            return Name;
        case 2:
            return Mean;
        case 3:
            return SD;
        case 4:
            return CaseScore;
        default:
            throw std::out_of_range("grid column must be from 1 to 4");
    }
}

std::string DefaultVariableName(int row) {
    if (row == 0) return "Criterion";
    // Row 0 counts towards kDefaultNameRows, so 11 rows end at "Predictor 10".
    if (row >= 1 && row < kDefaultNameRows) return "Predictor " + std::to_string(row);
    return {};
}

WorksheetEntries FreshWorksheetEntries() {
    WorksheetEntries entries;
    entries.Grid.resize(kDefaultNameRows);
    for (int r = 0; r < kDefaultNameRows; ++r)
        entries.Grid[static_cast<std::size_t>(r)].Name = DefaultVariableName(r);
    return entries;
}
