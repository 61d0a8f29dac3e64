// Value checks of the correlation matrix: the range rule, one cell's text,
// and a whole matrix checked in the matrix form's order and mirrored.

#include "matrix_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "input_rules.h"
#include "recording_messages.h"

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;

const Entry kRangeMessage{
    Kind::Information, "Valid matrix values are BETWEEN -1 and +1. Please re-enter matrix values"};

TEST(CheckMatrixValueRange, StrictlyInsideOffTheDiagonalAboveMinusOneOnIt) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        bool onDiagonal;
        bool passes;
    } cases[] = {
        {0.999, false, true}, {-0.999, false, true}, {0.0, false, true},   {1.0, false, false},
        {-1.0, false, false}, {1.5, false, false},   {-7.0, false, false}, {nan, false, false},
        {1.0, true, true},    {2.0, true, true},  // the diagonal is only tested against -1
        {-1.0, true, false},  {-1.5, true, false},   {nan, true, false},
    };
    for (const Case& c : cases) {
        RecordingMessages messages;
        EXPECT_EQ(CheckMatrixValueRange(c.value, c.onDiagonal, messages), c.passes)
            << c.value << (c.onDiagonal ? " on" : " off") << " the diagonal";
        if (c.passes)
            EXPECT_TRUE(messages.entries.empty());
        else
            EXPECT_EQ(messages.entries, std::vector<Entry>{kRangeMessage});
    }
}

TEST(CheckMatrixCellText, ReadsTextThenTestsRange) {
    struct Case {
        const char* text;
        bool onDiagonal;
        std::optional<double> value;
        bool inputError;
        std::vector<Entry> shown;
    } cases[] = {
        {"0.500", false, 0.5, false, {}},
        {"0,25", false, 0.25, false, {}},  // the lenient parser takes a comma
        {"-0.999", false, -0.999, false, {}},
        {"1.000", true, 1.0, false, {}},
        {"1.000", false, {}, false, {kRangeMessage}},
        {"-1", false, {}, false, {kRangeMessage}},
        {"abc",
         false,
         {},
         true,
         {{Kind::Warning,
           "There is an invalid data entry, which will be highlighted once you "
           "click 'OK', please re-enter."}}},
    };
    for (const Case& c : cases) {
        RecordingMessages messages;
        // 4 ulp (EXPECT_DOUBLE_EQ): decimals are accumulated digit by digit.
        const std::optional<double> v = CheckMatrixCellText(c.text, c.onDiagonal, messages);
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.value) << c.text;
        }
        EXPECT_EQ(InputError, c.inputError) << c.text;
        EXPECT_EQ(messages.entries, c.shown) << c.text;
    }
}

// A 3 x 3 matrix as the saved file leaves it: the typed triangle in the
// elements (c, r) with c <= r, the mirrored elements (r, c) still 0.
class AcceptMatrixValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m = DoubleMatrix::Identity();
        m(1, 2) = 0.5;
        m(1, 3) = -0.25;
        m(2, 3) = 0.125;
    }
    DoubleMatrix m;
    RecordingMessages messages;
};

TEST_F(AcceptMatrixValuesTest, ValidTriangleIsMirroredIntoASymmetricMatrix) {
    const MatrixCheckResult result = AcceptMatrixValues(m, 3, messages);
    EXPECT_TRUE(result.Passed);
    EXPECT_TRUE(messages.entries.empty());
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(m(i, j), m(j, i)) << i << "," << j;
    EXPECT_EQ(m(2, 1), 0.5);
    EXPECT_EQ(m(3, 1), -0.25);
    EXPECT_EQ(m(3, 2), 0.125);
    EXPECT_EQ(m(4, 1), 0.0);  // outside the block: untouched
}

TEST_F(AcceptMatrixValuesTest, VisitsColumnByColumnAndReportsTheFirstFailingCell) {
    // Row by row the diagonal cell (row 2, column 2) would come first;
    // column by column the cell in row 3, column 1 does.
    m(2, 2) = -1.0;
    m(1, 3) = 1.0;
    const DoubleMatrix before = m;
    const MatrixCheckResult result = AcceptMatrixValues(m, 3, messages);
    EXPECT_FALSE(result.Passed);
    EXPECT_EQ(result.Row, 3);
    EXPECT_EQ(result.Column, 1);
    EXPECT_EQ(messages.entries, std::vector<Entry>{kRangeMessage});
    // Nothing is mirrored after a failure.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(m(i, j), before(i, j));
}

TEST_F(AcceptMatrixValuesTest, OnlyTheTriangleOfTheGivenSizeIsTested) {
    m(1, 4) = 5.0;  // variable 4 is outside a 3 x 3 matrix
    m(3, 1) = 5.0;  // a mirrored element: overwritten, never tested
    EXPECT_TRUE(AcceptMatrixValues(m, 3, messages).Passed);
    EXPECT_EQ(m(3, 1), -0.25);
}

TEST_F(AcceptMatrixValuesTest, SizeOutsideOneToTwentyIsRefused) {
    EXPECT_THROW(AcceptMatrixValues(m, 0, messages), std::out_of_range);
    EXPECT_THROW(AcceptMatrixValues(m, 21, messages), std::out_of_range);
    DoubleMatrix full = DoubleMatrix::Identity();
    EXPECT_TRUE(AcceptMatrixValues(full, 20, messages).Passed);
}

// A correlation shows three decimals when they show it exactly, and every
// digit it has otherwise: values written out by hand, and for each one the
// text reads back to the very same double.
TEST(MatrixValueText, ThreeDecimalsWhenExactOtherwiseEveryDigit) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "0.500"},
        {-0.24, "-0.240"},
        {0.0, "0.000"},
        {1.0, "1.000"},
        {-0.999, "-0.999"},
        {0.99849, "0.99849"},
        {-0.4004999, "-0.4004999"},
        {0.4567, "0.4567"},
        {-0.2412345678, "-0.2412345678"},
        {0.00001, "0.00001"},
        {0.1 + 0.2, "0.30000000000000004"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatrixValueText(c.value), c.text) << c.text;
        EXPECT_EQ(std::stod(MatrixValueText(c.value)), c.value) << c.text;
    }
}

// A typed number is the nearest double to what was typed, whatever the
// digit sum of ParseNumber gives, so that it shows, and is saved, as typed.
TEST(CheckMatrixCellText, ATypedNumberIsTheNearestDoubleToIt) {
    const struct {
        const char* text;
        double value;
        const char* shown;
    } cases[] = {
        {"-0.24", -0.24, "-0.240"},   {"-.42", -0.42, "-0.420"}, {"0,35", 0.35, "0.350"},
        {"0.1234", 0.1234, "0.1234"}, {" 0.46 ", 0.46, "0.460"}, {"5.", 5.0, "5.000"},
        {"0", 0.0, "0.000"},
    };
    for (const auto& c : cases) {
        RecordingMessages messages;
        const std::optional<double> value = CheckMatrixCellText(c.text, true, messages);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
        EXPECT_EQ(MatrixValueText(*value), c.shown) << c.text;
        EXPECT_TRUE(messages.entries.empty()) << c.text;
    }
}

TEST(MatrixValueText, EveryValueReadsBackExactly) {
    // Values of every magnitude a correlation can have, among them many
    // that no decimal text of a few digits shows exactly.
    for (int n = -1000; n <= 1000; ++n) {
        const double value = n / 1001.0;
        const std::string text = MatrixValueText(value);
        EXPECT_EQ(std::stod(text), value) << text;
        EXPECT_EQ(text.find('e'), std::string::npos) << text;  // the key rules take no exponent
    }
}

}  // namespace
