#include "figure_axis.h"

#include <algorithm>
#include <cmath>

#include "decimal_text.h"

FigureAxis MakeFigureAxis(double low, double high, int targetTicks, bool roundOutward) {
    FigureAxis axis;
    axis.Minimum = low;
    axis.Maximum = high;
    const double span = high - low;
    if (!(span > 0) || !std::isfinite(span) || targetTicks < 1) return axis;

    // The tick step: the round number nearest span / targetTicks (on a
    // logarithmic scale, as in Heckbert's "nice numbers" for graph labels).
    const double rough = span / targetTicks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double ratio = rough / power;
    const double step = (ratio < 1.5 ? 1 : ratio < 3 ? 2 : ratio < 7 ? 5 : 10) * power;
    axis.Decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));

    double first = std::ceil(low / step - 1e-9);
    double last = std::floor(high / step + 1e-9);
    if (roundOutward) {
        first = std::floor(low / step + 1e-9);
        last = std::ceil(high / step - 1e-9);
        axis.Minimum = std::min(low, first * step);
        axis.Maximum = std::max(high, last * step);
    }
    for (double i = first; i <= last; ++i) {
        // Multiples of the step, so that 0 is exactly 0 and no rounding
        // error accumulates along the axis.
        const double tick = i * step;
        if (tick >= axis.Minimum - 1e-9 * span && tick <= axis.Maximum + 1e-9 * span)
            axis.Ticks.push_back(tick == 0 ? 0.0 : tick);
    }
    return axis;
}

double AxisFraction(const FigureAxis& axis, double value) {
    return (value - axis.Minimum) / (axis.Maximum - axis.Minimum);
}

std::string FigureNumberText(double value, int decimals) {
    std::string text = FormatFixed(static_cast<long double>(value), decimals);
    // A negative value that rounds to zero shows as zero.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

int FigurePercentDecimals(double percentage) {
    if (percentage >= 99) return 2;
    if (percentage >= 10) return 1;
    if (percentage >= 0.1 || percentage <= 0) return 2;
    return std::min(6, 1 - static_cast<int>(std::floor(std::log10(percentage))));
}

std::string FigurePercentText(double percentage) {
    if (percentage == 0) return "0";
    if (percentage > 0 && percentage < 0.5e-6) return "< 0.000001";
    return FigureNumberText(percentage, FigurePercentDecimals(percentage));
}
