/*
 * Picks the matrix a session opens on: identity without a file, the file's own after a complete
 * load, otherwise one rebuilt cell by cell.
 */
#include "equation_session.h"

#include <limits>

DoubleMatrix EquationControlData::MatrixAtStart(const EquationFileLoad& load) {
    if (!load.FileFound) return DoubleMatrix::Identity();
    if (load.DataLoaded) return load.Entries.Matrix;
    DoubleMatrix matrix = DoubleMatrix::Identity();
    const std::size_t read = load.CorrelationTexts.size();
    for (int i = 1; i <= kMatrixSize; ++i) {
        for (int j = 1; j < i; ++j) {
            // r(i, j) is item i(i - 1)/2 + j of the file's triangle.
            const std::size_t item = static_cast<std::size_t>(i * (i - 1) / 2 + j);
            // With read = 4, r(3, 1) is item 4 and kept; r(3, 2), item 5, becomes NaN.
            const double value =
                item <= read ? load.Entries.Matrix(i, j) : std::numeric_limits<double>::quiet_NaN();
            matrix(i, j) = matrix(j, i) = value;
        }
    }
    return matrix;
}
