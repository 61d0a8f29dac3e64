#pragma once

// Axes of the result figures: a value range with evenly spaced tick marks
// at round numbers (1, 2 or 5 times a power of ten), and the text of a
// tick's or a marked value's label. Numbers use a full stop whatever the
// C locale.

#include <string>
#include <vector>

struct FigureAxis {
    double Minimum = 0;
    double Maximum = 1;
    std::vector<double> Ticks;  // ascending, within [Minimum, Maximum]
    int Decimals = 0;           // decimals of the tick labels
};

// An axis over [low, high] (low < high) with about targetTicks ticks.
// With roundOutward the ends move out to the nearest ticks; otherwise the
// range stays as given and the ticks are those within it.
FigureAxis MakeFigureAxis(double low, double high, int targetTicks, bool roundOutward);

// Where value falls along the axis, 0 at Minimum and 1 at Maximum (outside
// [0, 1] for a value beyond the ends).
double AxisFraction(const FigureAxis& axis, double value);

// value with the given decimals ("-22.00", "7.5"); never "-0".
std::string FigureNumberText(double value, int decimals);

// The decimals of a percentage in a label: two from 99 up, one from 10 up,
// two from 0.1 up, and two significant digits below (at most 6 decimals).
int FigurePercentDecimals(double percentage);

// A percentage for a label with those decimals; "0" for 0, and
// "< 0.000001" for a percentage above 0 that would show as 0.
std::string FigurePercentText(double percentage);
