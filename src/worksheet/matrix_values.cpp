#include "matrix_values.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>

#include "decimal_text.h"
#include "input_rules.h"
#include "worksheet_texts.h"

std::string MatrixValueText(double value) {
    const std::string three = FormatFixed(value, 3);
    if (ReadDecimalNumber(three) == value) return three;
    // The shortest fixed text that reads back to the same double: a
    // correlation needs no exponent, and the key rules take none.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return three;
    return std::string(buffer, result.ptr);
}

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
    double value = ParseNumber(text, messages);
    if (InputError) return std::nullopt;
    // The number typed, as the nearest double: ParseNumber sums the digits
    // in double and may land a unit in the last place beside it (typed
    // -0.24 sums to -0.24000000000000002), which would then show, and be
    // saved, as a number the user never typed.
    std::string plain;
    for (const char ch : text)
        if (ch != ' ') plain += ch == ',' ? '.' : ch;
    if (const std::optional<double> exact = ReadDecimalNumber(plain)) value = *exact;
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
