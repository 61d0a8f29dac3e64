#pragma once

// The profile's figure as geometry that any front end can draw (the SVG
// writer of the command line, QPainter on screen, paper and PDF): one row
// per test from the top, in the profile's order, with the test's name at
// the left, its Z-OP as a point and the limits as a bar, a vertical line
// at 0, the test's criterion for an abnormal result as a dashed mark
// across its row, abnormal results drawn filled and named, and a shared
// Z-OP axis with round ticks under the rows.
//
// The criterion on the Z-OP scale: a result is abnormal when t lies
// beyond t_c = the one-tailed alpha quantile of t on the test's df (on the
// side of impairment); since Z-OP = t SE / s_resid, that is where Z-OP
// lies beyond t_c SE / s_resid, SE being the standard error for an
// additional case and s_resid the divisor of Z-OP. Each test has its own.

#include <string>
#include <vector>

#include "case_profile.h"
#include "figure_axis.h"

// The sizes a front end measures: the figure's width, the line spacing of
// its font and the width of the longest test label in that font, all in
// the front end's units.
struct ProfileFigureMetrics {
    double Width = 720;
    double Line = 16;
    double LabelWidth = 120;
};

struct ProfileFigureRow {
    std::string Label;  // the test's number and name: "2  Naming"
    double Y = 0;       // centre of the row
    double PointX = 0;  // Z-OP
    // The bar of the limits; an open end (a one-sided interval's missing
    // limit, or a limit beyond the range of the non-central t distribution
    // or of the axis) runs to the plot's edge and ends in an arrowhead.
    double BarLeftX = 0;
    double BarRightX = 0;
    bool LeftOpen = false;
    bool RightOpen = false;
    double CriterionX = 0;  // the criterion's Z-OP, clamped to the plot
    bool CriterionInside = true;
    bool Abnormal = false;
    // The Z-OP and its limits as the report prints them, for a text
    // alternative of the figure.
    std::string Description;
};

struct ProfileFigureTick {
    double X = 0;
    std::string Label;
};

struct ProfileFigure {
    double Width = 0;
    double Height = 0;
    double Line = 0;
    // The plot: rows between PlotTop and PlotBottom, the axis along
    // PlotBottom.
    double PlotLeft = 0;
    double PlotRight = 0;
    double PlotTop = 0;
    double PlotBottom = 0;
    double LabelRight = 0;  // labels end here (right-aligned)
    double RowHeight = 0;
    double PointRadius = 0;
    double ZeroX = 0;
    FigureAxis Axis;  // Z-OP, round ticks, 0 and every point inside
    std::vector<ProfileFigureTick> Ticks;
    std::vector<ProfileFigureRow> Rows;
    std::string Title;      // above the rows
    double TitleY = 0;      // baseline-centre of the title line
    std::string AxisTitle;  // under the tick labels
    double TickLabelY = 0;  // centre of the tick labels' line
    double AxisTitleY = 0;  // centre of the axis title's line
    // Under the axis title, from the left margin: what a filled point and
    // a dashed mark mean, one line each.
    std::vector<std::string> Legend;
    std::vector<double> LegendY;  // centres of the legend's lines
    double LegendX = 0;
};

// The figure for the profile with the given sizes. A profile without rows
// gives a figure with the title and an empty plot.
ProfileFigure MakeProfileFigure(const CaseProfile& profile, const ProfileFigureMetrics& metrics);

// The criterion of a row on the Z-OP scale (see above); 0 when the row has
// no degrees of freedom or no spread.
double ProfileCriterionZop(const ProfileRow& row, double alpha);

// Where value falls across the plot.
double ProfileFigureX(const ProfileFigure& figure, double value);

// The label of a row, "No.  Name".
std::string ProfileRowLabel(std::size_t index, const ProfileRow& row);
