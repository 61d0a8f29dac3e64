// The checks that start an analysis (order, messages, where they stop)
// and the building of the analysis record. Expected messages are written
// out by hand; "%2d" and "%3.3f" renderings are worked out by hand too.

#include "run_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "input_rules.h"
#include "recording_messages.h"

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;

// k = 2, N = 20 and three complete, valid grid rows.
WorksheetEntries ValidEntries() {
    WorksheetEntries e;
    e.PredictorCountText = "2";
    e.SampleSizeText = "20";
    e.Grid = {{"Criterion", "100", "15", "85"},
              {"Predictor 1", "50", "10", "60"},
              {"Predictor 2", "-3.5", "2", "-1"}};  // negative mean and score are fine
    return e;
}

struct OrderCase {
    const char* name;
    std::function<void(WorksheetEntries&)> edit;
    RunCheckStop stop;
    int column;
    int row;
    Entry message;  // the one message shown
};

class RunCheckOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(RunCheckOrderTest, StopsAtFirstFailureWithItsMessage) {
    const OrderCase& c = GetParam();
    WorksheetEntries entries = ValidEntries();
    c.edit(entries);
    RecordingMessages messages;
    const RunCheckResult result = CheckRunEntries(entries, messages);
    EXPECT_EQ(result.Stop, c.stop);
    EXPECT_FALSE(result.Passed());
    if (c.stop == RunCheckStop::GridCell) {
        EXPECT_EQ(result.Column, c.column);
        EXPECT_EQ(result.Row, c.row);
    }
    EXPECT_EQ(messages.entries, std::vector<Entry>{c.message});
}

const std::string kLabelK = "Number of predictor (i.e., X) variables : ";
const std::string kLabelN = "Sample size (N) of sample providing the summary data:";

INSTANTIATE_TEST_SUITE_P(
    Table, RunCheckOrderTest,
    ::testing::Values(
        OrderCase{"EmptyK",
                  [](WorksheetEntries& e) {
                      e.PredictorCountText = "";
                      e.SampleSizeText = "x";
                  },
                  RunCheckStop::PredictorCountBox,
                  0,
                  0,
                  {Kind::Warning, "INPUT ERROR\r\r(  " + kLabelK +
                                      "  )\r\rData have not been entered in this field."}},
        // An unreadable k shows only the parser's message, not the range check's.
        OrderCase{
            "UnreadableK",
            [](WorksheetEntries& e) { e.PredictorCountText = "2,0"; },
            RunCheckStop::PredictorCountBox,
            0,
            0,
            {Kind::Warning, "INPUT ERROR\r(  " + kLabelK + "  2,0  )\r\rEnter numeric data only."}},
        OrderCase{"KTooLarge",
                  [](WorksheetEntries& e) { e.PredictorCountText = "6"; },
                  RunCheckStop::PredictorCountBox,
                  0,
                  0,
                  {Kind::Warning, "INPUT ERROR\r(  " + kLabelK +
                                      "  6.000  )\rThe value must be a positive integer and "
                                      "be less than 6."}},
        OrderCase{"KFraction",
                  [](WorksheetEntries& e) { e.PredictorCountText = "1.5"; },
                  RunCheckStop::PredictorCountBox,
                  0,
                  0,
                  {Kind::Warning, "INPUT ERROR\r(  " + kLabelK +
                                      "  1.500  )\rThe value must be a positive integer and "
                                      "be less than 6."}},
        // N is checked before the grid.
        OrderCase{"NTooSmall",
                  [](WorksheetEntries& e) {
                      e.SampleSizeText = "2";
                      e.Grid[0].Mean = "";
                  },
                  RunCheckStop::SampleSizeBox,
                  0,
                  0,
                  {Kind::Warning, "INPUT ERROR\r(  " + kLabelN +
                                      "  2.000  )\rThe value for sample size must be an "
                                      "integer greater than 2."}},
        OrderCase{"EmptyN",
                  [](WorksheetEntries& e) { e.SampleSizeText = ""; },
                  RunCheckStop::SampleSizeBox,
                  0,
                  0,
                  {Kind::Warning, "INPUT ERROR\r\r(  " + kLabelN +
                                      "  )\r\rData have not been entered in this field."}},
        // k = N - 1 fails; "%2d" of 5 and 3 gives " 5" and " 3".
        OrderCase{"KAgainstN",
                  [](WorksheetEntries& e) {
                      e.PredictorCountText = "4";
                      e.SampleSizeText = "5";
                  },
                  RunCheckStop::PredictorCountBox,
                  0,
                  0,
                  {Kind::Error,
                   " With a control sample size of  5, the maximum number of "
                   "predictor vriables is  3 "}},
        OrderCase{"KAgainstSmallestN",
                  [](WorksheetEntries& e) { e.SampleSizeText = "3"; },  // k = 2 > 3 - 2
                  RunCheckStop::PredictorCountBox,
                  0,
                  0,
                  {Kind::Error,
                   " With a control sample size of  3, the maximum number of "
                   "predictor vriables is  1 "}},
        // Columns before rows: the empty mean in the last row comes before
        // the bad SD in the first.
        OrderCase{"MeanBeforeSD",
                  [](WorksheetEntries& e) {
                      e.Grid[2].Mean = "";
                      e.Grid[0].SD = "abc";
                  },
                  RunCheckStop::GridCell,
                  2,
                  2,
                  {Kind::Warning,
                   "INPUT ERROR\r\r(  Var No.3  )\r\rData have not been entered in this field."}},
        OrderCase{"SDBeforeCaseScore",
                  [](WorksheetEntries& e) {
                      e.Grid[2].SD = "1..";
                      e.Grid[0].CaseScore = "";
                  },
                  RunCheckStop::GridCell,
                  3,
                  2,
                  {Kind::Warning, "INPUT ERROR\r(  Var No.3  1..  )\r\rEnter numeric data only."}},
        // Within a column, rows from the top.
        OrderCase{"RowsTopDown",
                  [](WorksheetEntries& e) {
                      e.Grid[1].CaseScore = "a";
                      e.Grid[2].CaseScore = "b";
                  },
                  RunCheckStop::GridCell,
                  4,
                  1,
                  {Kind::Warning, "INPUT ERROR\r(  Var No.2  a  )\r\rEnter numeric data only."}},
        // An SD of zero is named by the SD label, not by "Var No.".
        OrderCase{"ZeroSD",
                  [](WorksheetEntries& e) { e.Grid[1].SD = "0"; },
                  RunCheckStop::GridCell,
                  3,
                  1,
                  {Kind::Warning,
                   "INPUT ERROR\r(  SD  0.000  )\rStandard deviations must have a positive "
                   "value."}},
        OrderCase{"NegativeSD",
                  [](WorksheetEntries& e) { e.Grid[0].SD = "-2.25"; },
                  RunCheckStop::GridCell,
                  3,
                  0,
                  {Kind::Warning,
                   "INPUT ERROR\r(  SD  -2.250  )\rStandard deviations must have a positive "
                   "value."}},
        // A row the grid does not hold counts as empty cells.
        OrderCase{"MissingRow",
                  [](WorksheetEntries& e) { e.Grid.resize(2); },
                  RunCheckStop::GridCell,
                  2,
                  2,
                  {Kind::Warning,
                   "INPUT ERROR\r\r(  Var No.3  )\r\rData have not been entered in this field."}},
        // N beyond what the record can hold (only the command line can pass it).
        OrderCase{"HugeN",
                  [](WorksheetEntries& e) { e.SampleSizeText = "99999999999"; },
                  RunCheckStop::SampleSizeBox,
                  0,
                  0,
                  {Kind::Warning, "INPUT ERROR\r(  " + kLabelN +
                                      "  99999999999  )\rThe value for sample size is too "
                                      "large."}}),
    [](const ::testing::TestParamInfo<OrderCase>& row) { return row.param.name; });

TEST(CheckRunEntries, ValidEntriesPassWithKAndN) {
    RecordingMessages messages;
    const RunCheckResult result = CheckRunEntries(ValidEntries(), messages);
    EXPECT_TRUE(result.Passed());
    EXPECT_EQ(result.PredictorCount, 2);
    EXPECT_EQ(result.SampleSize, 20);
    EXPECT_TRUE(messages.entries.empty());
}

TEST(CheckRunEntries, KEqualToNMinusTwoPasses) {
    WorksheetEntries entries = ValidEntries();
    entries.SampleSizeText = "4";  // k = 2 = N - 2
    RecordingMessages messages;
    const RunCheckResult result = CheckRunEntries(entries, messages);
    EXPECT_TRUE(result.Passed());
    EXPECT_EQ(result.SampleSize, 4);
    EXPECT_TRUE(messages.entries.empty());
}

TEST(CheckRunEntries, RowsBeyondKAndNamesAreNotChecked) {
    WorksheetEntries entries = ValidEntries();
    entries.Grid[1].Name = "";                         // names are free text, also empty
    entries.Grid.push_back({"Hidden", "x", "0", ""});  // row 3, beyond k = 2
    RecordingMessages messages;
    EXPECT_TRUE(CheckRunEntries(entries, messages).Passed());
    EXPECT_TRUE(messages.entries.empty());
}

TEST(CheckRunEntries, BlanksOnlyAndWholeNumbersWithPointPass) {
    WorksheetEntries entries = ValidEntries();
    entries.PredictorCountText = "2.0";  // a whole number with a point: k = 2
    entries.SampleSizeText = " 20 ";
    entries.Grid[2].CaseScore = "   ";  // blanks only pass as 0
    RecordingMessages messages;
    const RunCheckResult result = CheckRunEntries(entries, messages);
    EXPECT_TRUE(result.Passed());
    EXPECT_EQ(result.PredictorCount, 2);
    EXPECT_EQ(result.SampleSize, 20);
}

TEST(CheckRunEntries, UsesTheCallersLabels) {
    WorksheetEntries entries = ValidEntries();
    entries.Grid[2].SD = "0";
    FieldLabels labels;
    labels.SD = "Standard deviation";
    RecordingMessages messages;
    CheckRunEntries(entries, messages, labels);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"INPUT ERROR\r(  Standard deviation  0.000  )\r"
                                       "Standard deviations must have a positive value."});
}

TEST(BuildSummaryStatistics, FillsTheRecordFromRowsZeroToK) {
    WorksheetEntries entries = ValidEntries();
    entries.Grid[1].Mean = "1,5";  // ParseNumber takes the comma
    entries.Grid.push_back({"Unused", "7", "7", "7"});
    entries.Matrix(1, 2) = entries.Matrix(2, 1) = 0.5;
    entries.Matrix(1, 3) = entries.Matrix(3, 1) = 0.123;
    entries.Matrix(2, 3) = entries.Matrix(3, 2) = -0.25;
    entries.Matrix(4, 4) = 9.0;  // outside the 3 x 3 block
    RecordingMessages messages;
    const SummaryStatistics s = BuildSummaryStatistics(entries, 2, 20, IntervalKind::OneSidedLower,
                                                       {"first note", "second"}, messages);

    EXPECT_EQ(s.PredictorCount, 2);
    EXPECT_EQ(s.SampleSize, 20);
    EXPECT_EQ(s.Interval, IntervalKind::OneSidedLower);
    EXPECT_EQ(s.VariableNames,
              (std::vector<std::string>{"Criterion    ", "Predictor 1  ", "Predictor 2  "}));
    // Exact: every text below is read digit by digit without rounding.
    EXPECT_EQ(s.Means(1), 100.0L);
    EXPECT_EQ(s.Means(2), 1.5L);
    EXPECT_EQ(s.Means(3), -3.5L);
    EXPECT_EQ(s.Means(4), 0.0L);
    EXPECT_EQ(s.SDs(1), 15.0L);
    EXPECT_EQ(s.SDs(3), 2.0L);
    EXPECT_EQ(s.CaseScores(1), 85.0L);
    EXPECT_EQ(s.CaseScores(3), -1.0L);
    // The stored doubles widened exactly (0.123 keeps its double rounding).
    EXPECT_EQ(s.Correlations(1, 3), static_cast<long double>(0.123));
    EXPECT_EQ(s.Correlations(3, 2), -0.25L);
    EXPECT_EQ(s.Correlations(2, 2), 1.0L);
    EXPECT_EQ(s.Correlations(4, 4), 0.0L);
    EXPECT_EQ(s.Notes, (std::vector<std::string>{"first note", "second"}));
    EXPECT_TRUE(messages.entries.empty());
}

}  // namespace
