/*
 * Turns a case profile into the positions and texts of a figure with one row per test, without
 * drawing anything itself. MakeProfileFigure works in a fixed order: it stacks the vertical layout
 * in units of the line spacing, scans the rows for the range of the axis, and then places ticks,
 * points, bars and criteria. All horizontal positions go through ProfileFigureX, which needs the
 * axis and the plot's left and right edges to be set first. The criteria computed during the scan
 * are kept in row order and reused when the rows are placed.
 */
#include "profile_figure.h"

#include <algorithm>
#include <cmath>

#include "distrib_t.h"
#include "profile_report.h"
#include "text_format.h"

namespace {

// Row height, point radius and the room of the lines above and below the
// plot, in line spacings.
constexpr double kRowLines = 1.8;
constexpr double kPointLines = 0.28;
constexpr double kMarginLines = 0.6;

// A one-sided upper interval has no lower limit. The axis range and the bars both ask this
// function, so a limit that is not drawn cannot stretch the axis.
bool ShowsLower(IntervalKind kind) {
    return kind != IntervalKind::OneSidedUpper;
}
bool ShowsUpper(IntervalKind kind) {
    return kind != IntervalKind::OneSidedLower;
}

std::string Describe(const ProfileRow& row) {
    const CaseResults& c = row.Case;
    std::string text = FormatText("Z-OP %2.3f", {c.ZOP});
    // A limit that is not exact is written as a bound: a value of 2.5 placed Above reads ">
    // 2.500".
    const auto limit = [](Extended v, LimitPlace place) {
        const std::string number = FormatText("%3.3f", {v});
        return place == LimitPlace::Below   ? "< " + number
               : place == LimitPlace::Above ? "> " + number
                                            : number;
    };
    if (row.Interval == IntervalKind::TwoSided)
        text += " (95% CI " + limit(c.ZOPLower, c.ZOPLowerPlace) + " to " +
                limit(c.ZOPUpper, c.ZOPUpperPlace) + ")";
    else if (row.Interval == IntervalKind::OneSidedLower)
        text += " (95% lower limit " + limit(c.ZOPLower, c.ZOPLowerPlace) + ")";
    else
        text += " (95% upper limit " + limit(c.ZOPUpper, c.ZOPUpperPlace) + ")";
    return text + (row.Abnormal ? ", abnormal" : "");
}

}  // namespace

std::string ProfileRowLabel(std::size_t index, const ProfileRow& row) {
    return std::to_string(index + 1) + "  " + row.Name;
}

// The Z-OP at which the row's result would just reach significance. The critical t is a multiple
// of the case's standard error, so multiplying by se and dividing by the residual SD moves it to
// the Z-OP scale: with a critical t of 1.725, se 10.5 and residual SD 10, it is -1.81 for
// impairment below prediction.
double ProfileCriterionZop(const ProfileRow& row, double alpha) {
    const double df = static_cast<double>(row.Case.DF);
    const double se = static_cast<double>(row.StandardErrorForCase);
    const double residual = static_cast<double>(row.ResidualSD);
    // The negated tests also catch NaN. Such a row gets 0, which lies within the starting axis
    // range and so leaves it unchanged.
    if (!(df > 0) || !(se > 0) || !(residual > 0)) return 0;
    const tT_distribution t(row.Case.DF);
    const double critical = static_cast<double>(t.Quantile(static_cast<Extended>(1 - alpha)));
    const double sign = row.Direction == ImpairmentDirection::BelowPrediction ? -1.0 : 1.0;
    return sign * critical * se / residual;
}

double ProfileFigureX(const ProfileFigure& figure, double value) {
    return figure.PlotLeft +
           AxisFraction(figure.Axis, value) * (figure.PlotRight - figure.PlotLeft);
}

ProfileFigure MakeProfileFigure(const CaseProfile& profile, const ProfileFigureMetrics& metrics) {
    ProfileFigure f;
    const double line = metrics.Line;
    f.Width = metrics.Width;
    f.Line = line;
    f.RowHeight = kRowLines * line;
    f.PointRadius = kPointLines * line;
    f.Title = "Profile of the case: effect size (Z-OP) with 95% limits for each test";
    f.AxisTitle = "Z-OP: obtained minus predicted score, in SDs of the controls' discrepancies";
    f.Legend = {"Filled point: abnormal result, " + AbnormalityCriterionText(profile),
                "Dashed mark: the test's criterion on the Z-OP scale; bar: 95% limits "
                "(an arrow where a limit is open)"};

    const double margin = kMarginLines * line;
    f.TitleY = margin + 0.5 * line;
    f.PlotTop = margin + 2 * line;
    f.LabelRight = margin + metrics.LabelWidth;
    f.PlotLeft = f.LabelRight + line;
    // In a narrow figure the plot keeps a width of four lines, even if it then runs past Width.
    f.PlotRight = std::max(f.PlotLeft + 4 * line, metrics.Width - margin - line);
    // An empty profile still gets the height of one row. With three rows the plot runs from 2.6 to
    // 8.0 lines and the figure is 13.9 lines high.
    f.PlotBottom = f.PlotTop +
                   f.RowHeight * static_cast<double>(std::max<std::size_t>(profile.Rows.size(), 1));
    f.TickLabelY = f.PlotBottom + 0.9 * line;
    f.AxisTitleY = f.TickLabelY + 1.3 * line;
    f.LegendX = margin;
    f.LegendY = {f.AxisTitleY + 1.5 * line, f.AxisTitleY + 2.6 * line};
    f.Height = f.LegendY.back() + 0.5 * line + margin;

    // The axis holds 0, every point, every criterion and every limit that
    // is known exactly and asked for; a limit beyond the range of the
    // non-central t distribution only bounds its side.
    double low = -1;
    double high = 1;
    std::vector<double> criteria;
    for (const ProfileRow& row : profile.Rows) {
        const CaseResults& c = row.Case;
        const double criterion = ProfileCriterionZop(row, static_cast<double>(profile.Alpha));
        criteria.push_back(criterion);
        for (double v : {static_cast<double>(c.ZOP), criterion}) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
        if (ShowsLower(row.Interval) && c.ZOPLowerPlace == LimitPlace::Exact)
            low = std::min(low, static_cast<double>(c.ZOPLower));
        if (ShowsUpper(row.Interval) && c.ZOPUpperPlace == LimitPlace::Exact)
            high = std::max(high, static_cast<double>(c.ZOPUpper));
    }
    // A little room beyond the outermost mark, so that no point sits on
    // the frame.
    const double room = 0.04 * (high - low);
    f.Axis = MakeFigureAxis(low - room, high + room, 8, true);
    for (double tick : f.Axis.Ticks)
        f.Ticks.push_back({ProfileFigureX(f, tick), FigureNumberText(tick, f.Axis.Decimals)});
    f.ZeroX = ProfileFigureX(f, 0);

    for (std::size_t i = 0; i < profile.Rows.size(); ++i) {
        const ProfileRow& row = profile.Rows[i];
        const CaseResults& c = row.Case;
        ProfileFigureRow r;
        r.Label = ProfileRowLabel(i, row);
        r.Y = f.PlotTop + (static_cast<double>(i) + 0.5) * f.RowHeight;
        r.PointX = ProfileFigureX(f, static_cast<double>(c.ZOP));
        // An open side, whether not asked for or not known exactly, runs its bar to the plot's
        // edge.
        r.LeftOpen = !ShowsLower(row.Interval) || c.ZOPLowerPlace != LimitPlace::Exact;
        r.RightOpen = !ShowsUpper(row.Interval) || c.ZOPUpperPlace != LimitPlace::Exact;
        r.BarLeftX = r.LeftOpen ? f.PlotLeft : ProfileFigureX(f, static_cast<double>(c.ZOPLower));
        r.BarRightX =
            r.RightOpen ? f.PlotRight : ProfileFigureX(f, static_cast<double>(c.ZOPUpper));
        const double criterionX = ProfileFigureX(f, criteria[i]);
        // Tested before the clamp below, which would hide that the criterion lay outside.
        r.CriterionInside = criterionX >= f.PlotLeft && criterionX <= f.PlotRight;
        r.CriterionX = std::clamp(criterionX, f.PlotLeft, f.PlotRight);
        r.Abnormal = row.Abnormal;
        r.Description = r.Label + ": " + Describe(row);
        f.Rows.push_back(std::move(r));
    }
    return f;
}
