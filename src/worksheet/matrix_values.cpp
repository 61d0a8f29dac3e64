#include "matrix_values.h"

#include <stdexcept>

#include "input_rules.h"
#include "worksheet_texts.h"

bool CheckMatrixValueRange(double value, bool onDiagonal, UserMessages& messages) {
    // Off the diagonal strictly between -1 and +1; on it only above -1.
    // Written so that a value that is not a number fails as well.
    const bool tooLow = !(value > -1.0);
    const bool tooHigh = !onDiagonal && !(value < 1.0);
    if (!tooLow && !tooHigh) return true;
    messages.ShowInformation(kMatrixRangeMessage);
    return false;
}

std::optional<double> CheckMatrixCellText(const std::string& text, bool onDiagonal,
                                          UserMessages& messages) {
    const double value = ParseNumber(text, messages);
    if (InputError) return std::nullopt;
    if (!CheckMatrixValueRange(value, onDiagonal, messages)) return std::nullopt;
    return value;
}

MatrixCheckResult AcceptMatrixValues(DoubleMatrix& matrix, int n, UserMessages& messages) {
    if (n < 1 || n > kMatrixSize) throw std::out_of_range("matrix dimension must be 1 to 20");
    for (int c = 1; c <= n; ++c) {
        for (int r = c; r <= n; ++r) {
            if (!CheckMatrixValueRange(matrix(c, r), r == c, messages)) {
                MatrixCheckResult failed;
                failed.Passed = false;
                failed.Row = r;
                failed.Column = c;
                return failed;
            }
        }
    }
    for (int c = 1; c <= n; ++c)
        for (int r = c + 1; r <= n; ++r) matrix(r, c) = matrix(c, r);
    return {};
}
