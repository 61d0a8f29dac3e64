// The profile figure's geometry: each test's point and bar where its Z-OP
// and limits put them on the shared axis, one-sided and out-of-range limits
// open to the plot's edge, the line at 0, each test's criterion at
// t(alpha, df) SE / s_resid (Student t quantile from Boost.Math), rows in
// order from the top, and round ticks.

#include "profile_figure.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <vector>

#include "analysis_fixtures.h"
#include "recording_messages.h"
#include "run_analysis.h"
#include "text_format.h"

namespace {

using fixtures::MakeStats;

ProfileAnalysis Analysed(long double criterion, IntervalKind kind, const std::string& name,
                         ImpairmentDirection direction = ImpairmentDirection::BelowPrediction) {
    SummaryStatistics s =
        MakeStats(1, 6, {50, 100}, {10, 15}, {criterion, 130}, {{1, 0.6L}, {0.6L, 1}}, kind);
    s.VariableNames[0] = name;
    RecordingMessages messages;
    ProfileAnalysis a = MakeProfileAnalysis(s, RunAnalysis(s, messages));
    a.Direction = direction;
    return a;
}

// Where a value falls, computed from the plot's ends and the axis's range.
double ExpectedX(const ProfileFigure& f, double value) {
    return f.PlotLeft + (value - f.Axis.Minimum) / (f.Axis.Maximum - f.Axis.Minimum) *
                            (f.PlotRight - f.PlotLeft);
}

TEST(ProfileFigure, MarksFallWhereTheNumbersPutThem) {
    const std::vector<ProfileAnalysis> analyses = {
        Analysed(20, IntervalKind::TwoSided, "Far below"),
        Analysed(62, IntervalKind::TwoSided, "On prediction"),
        Analysed(84, IntervalKind::OneSidedLower, "Above, lower limit"),
        Analysed(30, IntervalKind::OneSidedUpper, "Below, upper limit"),
        Analysed(100, IntervalKind::TwoSided, "High is poor", ImpairmentDirection::AbovePrediction),
    };
    const CaseProfile profile = MakeCaseProfile(analyses);
    ProfileFigureMetrics metrics;
    metrics.Width = 800;
    metrics.Line = 20;
    metrics.LabelWidth = 150;
    const ProfileFigure f = MakeProfileFigure(profile, metrics);
    ASSERT_EQ(f.Rows.size(), analyses.size());

    EXPECT_NEAR(f.PlotLeft, 0.6 * 20 + 150 + 20, 1e-12);
    EXPECT_NEAR(f.PlotRight, 800 - 0.6 * 20 - 20, 1e-12);
    EXPECT_NEAR(f.ZeroX, ExpectedX(f, 0), 1e-9);
    EXPECT_GT(f.Height, f.PlotBottom);

    const boost::math::students_t_distribution<double> t4(4);
    const double tCritical = boost::math::quantile(t4, 0.95);
    for (std::size_t i = 0; i < f.Rows.size(); ++i) {
        const ProfileFigureRow& r = f.Rows[i];
        const ProfileRow& row = profile.Rows[i];
        const CaseResults& c = row.Case;
        SCOPED_TRACE(row.Name);
        EXPECT_NEAR(r.Y, f.PlotTop + (static_cast<double>(i) + 0.5) * f.RowHeight, 1e-9);
        EXPECT_NEAR(r.PointX, ExpectedX(f, static_cast<double>(c.ZOP)), 1e-9);
        EXPECT_GE(r.PointX, f.PlotLeft);
        EXPECT_LE(r.PointX, f.PlotRight);
        EXPECT_EQ(r.Abnormal, row.Abnormal);
        EXPECT_EQ(r.Label, std::to_string(i + 1) + "  " + row.Name);

        const bool lowerShown = row.Interval != IntervalKind::OneSidedUpper;
        const bool upperShown = row.Interval != IntervalKind::OneSidedLower;
        EXPECT_EQ(r.LeftOpen, !lowerShown);
        EXPECT_EQ(r.RightOpen, !upperShown);
        EXPECT_NEAR(r.BarLeftX,
                    lowerShown ? ExpectedX(f, static_cast<double>(c.ZOPLower)) : f.PlotLeft, 1e-9);
        EXPECT_NEAR(r.BarRightX,
                    upperShown ? ExpectedX(f, static_cast<double>(c.ZOPUpper)) : f.PlotRight, 1e-9);
        EXPECT_LE(r.BarLeftX, r.PointX);
        EXPECT_GE(r.BarRightX, r.PointX);

        // The criterion: t(0.95, 4) SE / s_resid on the side of impairment.
        const double sign = row.Direction == ImpairmentDirection::BelowPrediction ? -1 : 1;
        const double criterion = sign * tCritical * static_cast<double>(row.StandardErrorForCase) /
                                 static_cast<double>(row.ResidualSD);
        EXPECT_NEAR(ProfileCriterionZop(row, 0.05), criterion, 1e-8);
        EXPECT_TRUE(r.CriterionInside);
        EXPECT_NEAR(r.CriterionX, ExpectedX(f, criterion), 1e-6);
        // A point beyond its criterion is exactly an abnormal result.
        const bool beyond = sign < 0 ? r.PointX < r.CriterionX : r.PointX > r.CriterionX;
        EXPECT_EQ(beyond, r.Abnormal);
    }
    // The far-below case and the high-is-poor case are abnormal, the
    // others are not.
    EXPECT_TRUE(f.Rows[0].Abnormal);
    EXPECT_FALSE(f.Rows[1].Abnormal);
    EXPECT_FALSE(f.Rows[2].Abnormal);
    EXPECT_TRUE(f.Rows[4].Abnormal);

    // Round ticks: multiples of one step of 1, 2 or 5 times a power of
    // ten, 0 among them, each where its value falls.
    ASSERT_GE(f.Ticks.size(), 3u);
    const double step = f.Axis.Ticks[1] - f.Axis.Ticks[0];
    const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double mantissa = step / power;
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                std::fabs(mantissa - 5) < 1e-9)
        << step;
    bool zeroTick = false;
    for (std::size_t i = 0; i < f.Ticks.size(); ++i) {
        EXPECT_NEAR(f.Ticks[i].X, ExpectedX(f, f.Axis.Ticks[i]), 1e-9);
        zeroTick = zeroTick || f.Axis.Ticks[i] == 0;
    }
    EXPECT_TRUE(zeroTick);
    EXPECT_NE(f.Rows[0].Description.find("abnormal"), std::string::npos);
    EXPECT_EQ(f.Rows[1].Description,
              "2  On prediction: Z-OP 0.000 (95% CI " +
                  FormatText("%3.3f", {profile.Rows[1].Case.ZOPLower}) + " to " +
                  FormatText("%3.3f", {profile.Rows[1].Case.ZOPUpper}) + ")");
}

TEST(ProfileFigure, ALimitBeyondTheDistributionsRangeIsOpenAndDoesNotStretchTheAxis) {
    std::vector<ProfileAnalysis> analyses = {Analysed(40, IntervalKind::TwoSided, "A"),
                                             Analysed(45, IntervalKind::TwoSided, "B")};
    analyses[1].Case.ZOPLower = -6058.58;
    analyses[1].Case.ZOPLowerPlace = LimitPlace::Below;
    const ProfileFigure f = MakeProfileFigure(MakeCaseProfile(analyses), ProfileFigureMetrics{});
    EXPECT_TRUE(f.Rows[1].LeftOpen);
    EXPECT_EQ(f.Rows[1].BarLeftX, f.PlotLeft);
    EXPECT_GT(f.Axis.Minimum, -20);
    EXPECT_NE(f.Rows[1].Description.find("(95% CI < -6058.580 to "), std::string::npos)
        << f.Rows[1].Description;
}

}  // namespace
