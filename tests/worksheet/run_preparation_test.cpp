// The preparation of a run: the checks that start an analysis (order,
// messages, where they stop), the matrix acceptance and the building of
// the analysis record. Expected messages are written out by hand; "%2d"
// and "%3.3f" renderings are worked out by hand too.

#include "run_preparation.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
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
    EntryField stop;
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
    RunPreparation run;
    EXPECT_FALSE(run.CheckEntries(entries, messages));
    EXPECT_EQ(run.Fault(), (EntryLocation{c.stop, c.column, c.row}));
    EXPECT_EQ(messages.entries, std::vector<Entry>{c.message});
    // A run whose checks failed builds no record.
    EXPECT_THROW(run.BuildStatistics(entries.Matrix, IntervalKind::TwoSided, {}), std::logic_error);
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
                  EntryField::PredictorCountBox,
                  0,
                  0,
                  {Kind::Warning, "INPUT ERROR\r\r(  " + kLabelK +
                                      "  )\r\rData have not been entered in this field."}},
        // An unreadable k shows only the parser's message, not the range check's.
        OrderCase{
            "UnreadableK",
            [](WorksheetEntries& e) { e.PredictorCountText = "2,0"; },
            EntryField::PredictorCountBox,
            0,
            0,
            {Kind::Warning, "INPUT ERROR\r(  " + kLabelK + "  2,0  )\r\rEnter numeric data only."}},
        OrderCase{"KTooLarge",
                  [](WorksheetEntries& e) { e.PredictorCountText = "6"; },
                  EntryField::PredictorCountBox,
                  0,
                  0,
                  {Kind::Warning, "INPUT ERROR\r(  " + kLabelK +
                                      "  6.000  )\rThe value must be a positive integer and "
                                      "be less than 6."}},
        OrderCase{"KFraction",
                  [](WorksheetEntries& e) { e.PredictorCountText = "1.5"; },
                  EntryField::PredictorCountBox,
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
                  EntryField::SampleSizeBox,
                  0,
                  0,
                  {Kind::Warning, "INPUT ERROR\r(  " + kLabelN +
                                      "  2.000  )\rThe value for sample size must be an "
                                      "integer greater than 2."}},
        OrderCase{"EmptyN",
                  [](WorksheetEntries& e) { e.SampleSizeText = ""; },
                  EntryField::SampleSizeBox,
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
                  EntryField::PredictorCountBox,
                  0,
                  0,
                  {Kind::Error,
                   " With a control sample size of  5, the maximum number of "
                   "predictor vriables is  3 "}},
        OrderCase{"KAgainstSmallestN",
                  [](WorksheetEntries& e) { e.SampleSizeText = "3"; },  // k = 2 > 3 - 2
                  EntryField::PredictorCountBox,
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
                  EntryField::GridCell,
                  2,
                  2,
                  {Kind::Warning,
                   "INPUT ERROR\r\r(  Var No.3  )\r\rData have not been entered in this field."}},
        OrderCase{"SDBeforeCaseScore",
                  [](WorksheetEntries& e) {
                      e.Grid[2].SD = "1..";
                      e.Grid[0].CaseScore = "";
                  },
                  EntryField::GridCell,
                  3,
                  2,
                  {Kind::Warning, "INPUT ERROR\r(  Var No.3  1..  )\r\rEnter numeric data only."}},
        // Within a column, rows from the top.
        OrderCase{"RowsTopDown",
                  [](WorksheetEntries& e) {
                      e.Grid[1].CaseScore = "a";
                      e.Grid[2].CaseScore = "b";
                  },
                  EntryField::GridCell,
                  4,
                  1,
                  {Kind::Warning, "INPUT ERROR\r(  Var No.2  a  )\r\rEnter numeric data only."}},
        // An SD of zero is named by the SD label, not by "Var No.".
        OrderCase{"ZeroSD",
                  [](WorksheetEntries& e) { e.Grid[1].SD = "0"; },
                  EntryField::GridCell,
                  3,
                  1,
                  {Kind::Warning,
                   "INPUT ERROR\r(  SD  0.000  )\rStandard deviations must have a positive "
                   "value."}},
        OrderCase{"NegativeSD",
                  [](WorksheetEntries& e) { e.Grid[0].SD = "-2.25"; },
                  EntryField::GridCell,
                  3,
                  0,
                  {Kind::Warning,
                   "INPUT ERROR\r(  SD  -2.250  )\rStandard deviations must have a positive "
                   "value."}},
        // A row the grid does not hold counts as empty cells.
        OrderCase{"MissingRow",
                  [](WorksheetEntries& e) { e.Grid.resize(2); },
                  EntryField::GridCell,
                  2,
                  2,
                  {Kind::Warning,
                   "INPUT ERROR\r\r(  Var No.3  )\r\rData have not been entered in this field."}},
        // N beyond what the record can hold, typed or read from a file.
        OrderCase{"HugeN",
                  [](WorksheetEntries& e) { e.SampleSizeText = "99999999999"; },
                  EntryField::SampleSizeBox,
                  0,
                  0,
                  {Kind::Warning, "INPUT ERROR\r(  " + kLabelN +
                                      "  99999999999.000  )\rThe value for sample size is too "
                                      "large."}},
        OrderCase{"HugeNRead",
                  [](WorksheetEntries& e) { e.SampleSizeRead = 2147483648.0; },
                  EntryField::SampleSizeBox,
                  0,
                  0,
                  {Kind::Warning, "INPUT ERROR\r(  " + kLabelN +
                                      "  2147483648.000  )\rThe value for sample size is too "
                                      "large."}},
        // Numbers read from the saved file pass the range checks as they
        // are, whatever the box texts say.
        OrderCase{"FractionalKRead",
                  [](WorksheetEntries& e) { e.PredictorCountRead = 2.0000001; },
                  EntryField::PredictorCountBox,
                  0,
                  0,
                  {Kind::Warning, "INPUT ERROR\r(  " + kLabelK +
                                      "  2.000  )\rThe value must be a positive integer and "
                                      "be less than 6."}},
        OrderCase{"KAgainstNRead",
                  [](WorksheetEntries& e) {
                      e.SampleSizeText = "x";
                      e.SampleSizeRead = 4.0;
                      e.PredictorCountRead = 3.0;
                  },
                  EntryField::PredictorCountBox,
                  0,
                  0,
                  {Kind::Error,
                   " With a control sample size of  4, the maximum number of "
                   "predictor vriables is  2 "}}),
    [](const ::testing::TestParamInfo<OrderCase>& row) { return row.param.name; });

TEST(CheckEntries, ValidEntriesPassWithKAndN) {
    RecordingMessages messages;
    RunPreparation run;
    EXPECT_TRUE(run.CheckEntries(ValidEntries(), messages));
    EXPECT_EQ(run.Fault(), EntryLocation{});
    EXPECT_EQ(run.PredictorCount(), 2);
    EXPECT_EQ(run.SampleSize(), 20);
    EXPECT_TRUE(messages.entries.empty());
}

TEST(CheckEntries, KEqualToNMinusTwoPasses) {
    WorksheetEntries entries = ValidEntries();
    entries.SampleSizeText = "4";  // k = 2 = N - 2
    RecordingMessages messages;
    RunPreparation run;
    EXPECT_TRUE(run.CheckEntries(entries, messages));
    EXPECT_EQ(run.SampleSize(), 4);
    EXPECT_TRUE(messages.entries.empty());
}

TEST(CheckEntries, RowsBeyondKAndNamesAreNotChecked) {
    WorksheetEntries entries = ValidEntries();
    entries.Grid[1].Name = "";                         // names are free text, also empty
    entries.Grid.push_back({"Hidden", "x", "0", ""});  // row 3, beyond k = 2
    RecordingMessages messages;
    EXPECT_TRUE(RunPreparation().CheckEntries(entries, messages));
    EXPECT_TRUE(messages.entries.empty());
}

TEST(CheckEntries, BlanksOnlyAndWholeNumbersWithPointPass) {
    WorksheetEntries entries = ValidEntries();
    entries.PredictorCountText = "2.0";  // a whole number with a point: k = 2
    entries.SampleSizeText = " 20 ";
    entries.Grid[2].CaseScore = "   ";  // blanks only pass as 0
    RecordingMessages messages;
    RunPreparation run;
    EXPECT_TRUE(run.CheckEntries(entries, messages));
    EXPECT_EQ(run.PredictorCount(), 2);
    EXPECT_EQ(run.SampleSize(), 20);
}

TEST(CheckEntries, NumbersReadFromTheFileAreTakenAsTheyAre) {
    // The texts are what the worksheet would show; the numbers decide. A
    // million does not fit the six-character box ("1e+06") but is a
    // valid N.
    WorksheetEntries entries = ValidEntries();
    entries.PredictorCountText = "junk";
    entries.PredictorCountRead = 2.0;
    entries.SampleSizeText = "1e+06";
    entries.SampleSizeRead = 1e6;
    RecordingMessages messages;
    RunPreparation run;
    EXPECT_TRUE(run.CheckEntries(entries, messages));
    EXPECT_EQ(run.PredictorCount(), 2);
    EXPECT_EQ(run.SampleSize(), 1000000);
    EXPECT_TRUE(messages.entries.empty());
}

TEST(CheckEntries, IgnoredCaseScoresAreNeitherCheckedNorUsed) {
    WorksheetEntries entries = ValidEntries();
    entries.Grid[0].CaseScore = "junk";
    entries.Grid[2].CaseScore = "";
    RecordingMessages messages;
    RunPreparation run({}, CaseScoreUse::Ignored);
    ASSERT_TRUE(run.CheckEntries(entries, messages));
    EXPECT_TRUE(messages.entries.empty());
    const SummaryStatistics s = run.BuildStatistics(entries.Matrix, IntervalKind::TwoSided, {});
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(s.CaseScores(i), 0.0L) << i;
    EXPECT_EQ(s.Means(1), 100.0L);

    // Checked, the same entries stop at the first case score.
    RunPreparation checked;
    EXPECT_FALSE(checked.CheckEntries(entries, messages));
    EXPECT_EQ(checked.Fault(), (EntryLocation{EntryField::GridCell, 4, 0}));
}

TEST(CheckEntries, UsesTheCallersLabels) {
    WorksheetEntries entries = ValidEntries();
    entries.Grid[2].SD = "0";
    FieldLabels labels;
    labels.SD = "Standard deviation";
    RecordingMessages messages;
    RunPreparation(labels).CheckEntries(entries, messages);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"INPUT ERROR\r(  Standard deviation  0.000  )\r"
                                       "Standard deviations must have a positive value."});
}

TEST(BuildStatistics, FillsTheRecordFromRowsZeroToK) {
    WorksheetEntries entries = ValidEntries();
    entries.Grid[1].Mean = " 1.5";
    entries.Grid.push_back({"Unused", "7", "7", "7"});
    entries.Matrix(1, 2) = entries.Matrix(2, 1) = 0.5;
    entries.Matrix(1, 3) = entries.Matrix(3, 1) = 0.123;
    entries.Matrix(2, 3) = entries.Matrix(3, 2) = -0.25;
    entries.Matrix(4, 4) = 9.0;  // outside the 3 x 3 block
    RecordingMessages messages;
    RunPreparation run;
    ASSERT_TRUE(run.CheckEntries(entries, messages));
    // The record is built from the values the checks read: later edits of
    // the texts change nothing.
    entries.Grid[0].Mean = "5";
    const SummaryStatistics s =
        run.BuildStatistics(entries.Matrix, IntervalKind::OneSidedLower, {"first note", "second"});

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

TEST(Prepare, AcceptsTheMatrixAndMirrorsItsTriangle) {
    // The triangle as the matrix form and the saved file keep it: the value
    // typed in row i, column j is element (j, i).
    WorksheetEntries entries = ValidEntries();
    entries.Matrix(1, 2) = 0.5;
    entries.Matrix(1, 3) = 0.25;
    entries.Matrix(2, 3) = -0.125;
    RecordingMessages messages;
    RunPreparation run;
    const std::optional<SummaryStatistics> s =
        run.Prepare(entries, IntervalKind::TwoSided, {}, messages);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->Correlations(2, 1), 0.5L);
    EXPECT_EQ(s->Correlations(1, 2), 0.5L);
    EXPECT_EQ(s->Correlations(3, 1), 0.25L);
    EXPECT_EQ(s->Correlations(3, 2), -0.125L);
    EXPECT_EQ(s->Correlations(2, 3), -0.125L);
    EXPECT_EQ(s->Means(3), -3.5L);
    EXPECT_TRUE(messages.entries.empty());
}

TEST(Prepare, NamesTheFirstFailingStageAndEntry) {
    struct Case {
        const char* name;
        std::function<void(WorksheetEntries&)> edit;
        EntryLocation fault;
        std::vector<std::string> texts;
    } cases[] = {
        {"GridBeforeMatrix",
         [](WorksheetEntries& e) {
             e.Grid[1].SD = "";
             e.Matrix(1, 3) = 1.5;
         },
         {EntryField::GridCell, 3, 1},
         {"INPUT ERROR\r\r(  Var No.2  )\r\rData have not been entered in this field."}},
        // Form row 3, column 1 shows element (1, 3); the triangle is visited
        // column by column, so (1, 3) comes before (2, 3).
        {"MatrixCell",
         [](WorksheetEntries& e) {
             e.Matrix(1, 3) = 1.0;
             e.Matrix(2, 3) = -1.0;
         },
         {EntryField::MatrixCell, 1, 3},
         {kMatrixRangeMessage}},
        {"MatrixDiagonal",
         [](WorksheetEntries& e) { e.Matrix(2, 2) = -1.0; },
         {EntryField::MatrixCell, 2, 2},
         {kMatrixRangeMessage}},
    };
    for (const Case& c : cases) {
        WorksheetEntries entries = ValidEntries();
        c.edit(entries);
        RecordingMessages messages;
        RunPreparation run;
        EXPECT_FALSE(run.Prepare(entries, IntervalKind::TwoSided, {}, messages)) << c.name;
        EXPECT_EQ(run.Fault(), c.fault) << c.name;
        EXPECT_EQ(messages.Texts(), c.texts) << c.name;
    }
}

}  // namespace
