// The preparation of an analysis against a published equation: the
// checks (order, messages, where they stop), the matrix acceptance and the
// building of the equation record. Expected messages are written out by
// hand; "%2d" and "%3.3f" renderings are worked out by hand too.

#include "equation_preparation.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "recording_messages.h"

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;

// k = 2, N = 30, the standard error of estimate given; a criterion row
// and two complete predictor rows.
EquationEntries ValidEntries() {
    // The criterion's coefficient, mean and SD are left empty on purpose: with the standard error
    // given, none of them is needed. The matrix is left at its default, as the entry checks do not
    // look at it.
    EquationEntries e;
    e.PredictorCountText = "2";
    e.SampleSizeText = "30";
    e.InterceptText = "-12.5";
    e.StandardErrorText = "7.25";
    e.Grid = {{"Memory", "", "", "", "31"},
              {"Age", "-0.31", "45", "16", "62"},
              {"Education", "1.2", "13.5", "3", "16"}};
    return e;
}

// The same equation stated with R squared and the criterion's SD.
EquationEntries RSquaredEntries() {
    // The standard error has to be emptied here, since giving both measures is refused. The
    // criterion's SD in row 0 becomes a required cell on this route.
    EquationEntries e = ValidEntries();
    e.StandardErrorText = "";
    e.RSquaredText = "0.36";
    e.Grid[0].SD = "10";
    return e;
}

// One case of the table: the entries to check, the place where the checks must stop and the
// message they must show. The stop, column and row together form the location expected from
// Fault().
struct OrderCase {
    const char* name;
    // A function and not a finished record, so the entries are built when the test runs and each
    // case starts from a fresh copy.
    std::function<EquationEntries()> entries;
    EquationField stop;
    // Columns count from 1 for the name: 2 is the coefficient, 3 the mean, 4 the SD and 5 the case
    // score. It is 0 where the checks stop at a box outside the grid.
    int column;
    // Row 0 is the criterion. The messages count variables from 1, so row 2 appears as \"Var
    // No.3\". For a box the row is 0 as well, and the field tells the two apart.
    int row;
    Entry message;  // the one message shown
};

class EquationCheckOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Several cases hold a second fault that belongs to a later check. The single expected message
// shows both that the earlier check comes first and that the checks stop there.
TEST_P(EquationCheckOrderTest, StopsAtFirstFailureWithItsMessage) {
    const OrderCase& c = GetParam();
    const EquationEntries entries = c.entries();
    RecordingMessages messages;
    EquationPreparation preparation;
    EXPECT_FALSE(preparation.CheckEntries(entries, messages));
    // The location is what lets a caller lead the user to the faulty box or cell, so it has to
    // agree with the message and not just be set.
    EXPECT_EQ(preparation.Fault(), (EquationLocation{c.stop, c.column, c.row}));
    EXPECT_EQ(messages.entries, std::vector<Entry>{c.message});
    // An equation whose checks failed builds no record.
    EXPECT_THROW(preparation.BuildEquation(entries.Matrix, IntervalKind::TwoSided, {}),
                 std::logic_error);
}

// Written out here and not taken from the default labels, so a change in their wording makes the
// tests fail. The spaces around the colon are part of the expected message.
const std::string kLabelK = "Number of predictor (i.e., X) variables : ";
const std::string kLabelN = "Sample size (N) of sample providing the equation:";

// Entries changed by edit.
std::function<EquationEntries()> Edited(std::function<void(EquationEntries&)> edit,
                                        std::function<EquationEntries()> base = ValidEntries) {
    // Both functions are captured by value because they are parameters of Edited, which has
    // returned long before the test calls the result. References to them would dangle.
    return [edit, base] {
        EquationEntries e = base();
        edit(e);
        return e;
    };
}

// The cases follow the order of the checks: k, N, k against N, the intercept, the choice of
// accuracy and its value, then the grid by columns. With N = 3 and k = 2 both pass their own
// range, but k may be at most 3 - 2 = 1. Values that can be read are echoed with three decimals,
// so -0.0005 shows as -0.001, while unreadable text is echoed as typed.
INSTANTIATE_TEST_SUITE_P(
    Table, EquationCheckOrderTest,
    ::testing::Values(
        OrderCase{"KTooLarge",
                  Edited([](EquationEntries& e) {
                      // k = 6 is a whole number but breaks the limit of less than 6. The empty
                      // sample size would be a fault of its own, so the message about k shows that
                      // k is checked first.
                      e.PredictorCountText = "6";
                      e.SampleSizeText = "";
                  }),
                  EquationField::PredictorCountBox,
                  0,
                  0,
                  {Kind::Warning, "INPUT ERROR\r(  " + kLabelK +
                                      "  6.000  )\rThe value must be a positive integer and "
                                      "be less than 6."}},
        OrderCase{"NTooSmall",
                  Edited([](EquationEntries& e) {
                      // N = 2 fails the rule for N itself, before k is compared with it, which
                      // would give the other message about the maximum number of predictors. The
                      // empty intercept must not be reached.
                      e.SampleSizeText = "2";
                      e.InterceptText = "";
                  }),
                  EquationField::SampleSizeBox,
                  0,
                  0,
                  {Kind::Warning, "INPUT ERROR\r(  " + kLabelN +
                                      "  2.000  )\rThe value for sample size must be an "
                                      "integer greater than 2."}},
        OrderCase{"HugeN",
                  Edited([](EquationEntries& e) { e.SampleSizeText = "99999999999"; }),
                  EquationField::SampleSizeBox,
                  0,
                  0,
                  {Kind::Warning, "INPUT ERROR\r(  " + kLabelN +
                                      "  99999999999.000  )\rThe value for sample size is too "
                                      "large."}},
        // k = N - 1 fails with the run checks' message; "%2d" of 3 and 1.
        OrderCase{"KAgainstN",
                  Edited([](EquationEntries& e) { e.SampleSizeText = "3"; }),
                  EquationField::PredictorCountBox,
                  0,
                  0,
                  {Kind::Error,
                   " With a control sample size of  3, the maximum number of "
                   "predictor vriables is  1 "}},
        OrderCase{"EmptyIntercept",
                  Edited([](EquationEntries& e) {
                      // With both boxes empty, the report must be about the intercept. If the
                      // accuracy were looked at first, the message asking for a standard error or
                      // R squared would appear.
                      e.InterceptText = "";
                      e.StandardErrorText = "";
                  }),
                  EquationField::InterceptBox,
                  0,
                  0,
                  {Kind::Warning,
                   "INPUT ERROR\r\r(  Intercept (alpha):  )\r\rData have not been entered in "
                   "this field."}},
        OrderCase{"InterceptWithComma",
                  Edited([](EquationEntries& e) { e.InterceptText = "12,5"; }),
                  EquationField::InterceptBox,
                  0,
                  0,
                  {Kind::Warning,
                   "INPUT ERROR\r(  Intercept (alpha):  12,5  )\r\rEnter numeric data only."}},
        OrderCase{"NeitherStandardErrorNorRSquared",
                  Edited([](EquationEntries& e) { e.StandardErrorText = ""; }),
                  EquationField::StandardErrorBox,
                  0,
                  0,
                  {Kind::Warning,
                   "INPUT ERROR\r\r(  Standard error of estimate:  )\r\rEnter the standard "
                   "error of estimate, or R Squared together with the criterion's SD."}},
        OrderCase{"BothStandardErrorAndRSquared",
                  Edited([](EquationEntries& e) { e.RSquaredText = "0.4"; }),
                  EquationField::RSquaredBox,
                  0,
                  0,
                  {Kind::Warning,
                   "INPUT ERROR\r(  R Squared:  0.4  )\r\rEnter either the standard error of "
                   "estimate or R Squared, not both."}},
        OrderCase{"StandardErrorZero",
                  Edited([](EquationEntries& e) { e.StandardErrorText = "0"; }),
                  EquationField::StandardErrorBox,
                  0,
                  0,
                  {Kind::Warning,
                   "INPUT ERROR\r(  Standard error of estimate:  0.000  )\rThe standard error "
                   "of estimate must have a positive value."}},
        OrderCase{"StandardErrorUnreadable",
                  Edited([](EquationEntries& e) { e.StandardErrorText = "7.2.5"; }),
                  EquationField::StandardErrorBox,
                  0,
                  0,
                  {Kind::Warning,
                   "INPUT ERROR\r(  Standard error of estimate:  7.2.5  )\r\rEnter numeric "
                   "data only."}},
        OrderCase{"RSquaredOne",
                  Edited([](EquationEntries& e) { e.RSquaredText = "1"; }, RSquaredEntries),
                  EquationField::RSquaredBox,
                  0,
                  0,
                  {Kind::Warning,
                   "INPUT ERROR\r(  R Squared:  1.000  )\rR Squared must be at least 0 and "
                   "less than 1."}},
        OrderCase{"RSquaredNegative",
                  Edited([](EquationEntries& e) { e.RSquaredText = "-0.0005"; }, RSquaredEntries),
                  EquationField::RSquaredBox,
                  0,
                  0,
                  {Kind::Warning,
                   "INPUT ERROR\r(  R Squared:  -0.001  )\rR Squared must be at least 0 and "
                   "less than 1."}},
        // With R squared the criterion's SD is needed, and comes after the
        // predictors' coefficients and means.
        OrderCase{"RSquaredWithoutCriterionSD",
                  Edited([](EquationEntries& e) { e.Grid[0].SD = ""; }, RSquaredEntries),
                  EquationField::GridCell,
                  4,
                  0,
                  {Kind::Warning,
                   "INPUT ERROR\r\r(  Var No.1  )\r\rData have not been entered in this field."}},
        OrderCase{"CriterionSDZero",
                  Edited([](EquationEntries& e) { e.Grid[0].SD = "0"; }, RSquaredEntries),
                  EquationField::GridCell,
                  4,
                  0,
                  {Kind::Warning,
                   "INPUT ERROR\r(  SD  0.000  )\rStandard deviations must have a positive "
                   "value."}},
        // Given with s_e, the criterion's SD is not needed but is checked.
        OrderCase{"CriterionSDGivenButUnreadable",
                  Edited([](EquationEntries& e) { e.Grid[0].SD = "ten"; }),
                  EquationField::GridCell,
                  4,
                  0,
                  {Kind::Warning, "INPUT ERROR\r(  Var No.1  ten  )\r\rEnter numeric data only."}},
        // Columns before rows: the empty coefficient of the last predictor
        // comes before the bad mean of the first.
        OrderCase{"CoefficientBeforeMean",
                  Edited([](EquationEntries& e) {
                      e.Grid[2].Coefficient = "";
                      e.Grid[1].Mean = "x";
                  }),
                  EquationField::GridCell,
                  2,
                  2,
                  {Kind::Warning,
                   "INPUT ERROR\r\r(  Var No.3  )\r\rData have not been entered in this field."}},
        OrderCase{"MeanBeforeSD",
                  Edited(
                      [](EquationEntries& e) {
                          // \"1-\" begins like a number but has a sign left over, so the whole
                          // text must be refused and not read as 1. The zero SD stands in an
                          // earlier row, yet its column comes later, so it is not reported.
                          e.Grid[2].Mean = "1-";
                          e.Grid[1].SD = "0";
                      }),
                  EquationField::GridCell,
                  3,
                  2,
                  {Kind::Warning, "INPUT ERROR\r(  Var No.3  1-  )\r\rEnter numeric data only."}},
        OrderCase{"PredictorSDNegative",
                  Edited(
                      [](EquationEntries& e) {
                          // -3 can be read, so this is a fault of range and not of form, and its
                          // message names the column \"SD\" where the unreadable cells name the
                          // variable. The criterion's empty score lies in a later column and stays
                          // unreported.
                          e.Grid[2].SD = "-3";
                          e.Grid[0].CaseScore = "";
                      }),
                  EquationField::GridCell,
                  4,
                  2,
                  {Kind::Warning,
                   "INPUT ERROR\r(  SD  -3.000  )\rStandard deviations must have a positive "
                   "value."}},
        OrderCase{"CriterionScoreFirstAmongScores",
                  Edited(
                      [](EquationEntries& e) {
                          // Both faults are in the same column, so here the row decides: row 0
                          // comes before row 1, and the criterion's empty score is reported
                          // instead of the letter in the first predictor's.
                          e.Grid[0].CaseScore = "";
                          e.Grid[1].CaseScore = "a";
                      }),
                  EquationField::GridCell,
                  5,
                  0,
                  {Kind::Warning,
                   "INPUT ERROR\r\r(  Var No.1  )\r\rData have not been entered in this field."}},
        // A row the record does not hold counts as empty cells.
        OrderCase{"MissingPredictorRow",
                  Edited([](EquationEntries& e) { e.Grid.resize(2); }),
                  EquationField::GridCell,
                  2,
                  2,
                  {Kind::Warning,
                   "INPUT ERROR\r\r(  Var No.3  )\r\rData have not been entered in this "
                   "field."}}),
    [](const ::testing::TestParamInfo<OrderCase>& row) { return row.param.name; });

TEST(EquationPreparation, ValidEntriesPassWithKNAndTheAccuracy) {
    RecordingMessages messages;
    EquationPreparation withSe;
    EXPECT_TRUE(withSe.CheckEntries(ValidEntries(), messages));
    // After a pass the fault is the default location, so a caller can tell from it alone that
    // there is nothing to point at.
    EXPECT_EQ(withSe.Fault(), EquationLocation{});
    EXPECT_EQ(withSe.PredictorCount(), 2);
    EXPECT_EQ(withSe.SampleSize(), 30);
    EXPECT_EQ(withSe.Accuracy(), EquationAccuracy::StandardErrorOfEstimate);

    EquationPreparation withR2;
    EXPECT_TRUE(withR2.CheckEntries(RSquaredEntries(), messages));
    EXPECT_EQ(withR2.Accuracy(), EquationAccuracy::RSquaredAndCriterionSD);
    EXPECT_TRUE(messages.entries.empty());

    // A standard error of only blanks (a file's line, a box) is no
    // standard error: R squared is the accuracy, not "both" given.
    for (const char* blank : {" ", "   ", "\t "}) {
        // Starts from the record with R squared and replaces its empty standard error by blanks.
        // If a blank text counted as given, the check would stop with the message that both were
        // entered.
        EquationEntries entries = RSquaredEntries();
        entries.StandardErrorText = blank;
        EquationPreparation blankSe;
        EXPECT_TRUE(blankSe.CheckEntries(entries, messages)) << messages.Texts().front();
        EXPECT_EQ(blankSe.Accuracy(), EquationAccuracy::RSquaredAndCriterionSD);
        // The same record is reused for the opposite direction: a valid standard error beside a
        // blank R squared. Here a blank taken as given would again be reported as both measures
        // being present.
        entries = ValidEntries();
        entries.RSquaredText = blank;
        EquationPreparation blankR2;
        EXPECT_TRUE(blankR2.CheckEntries(entries, messages));
        EXPECT_EQ(blankR2.Accuracy(), EquationAccuracy::StandardErrorOfEstimate);
    }
    // The list has been collecting since the first check of this test, so this covers the blank
    // variants in both directions.
    EXPECT_TRUE(messages.entries.empty());
}

TEST(EquationPreparation, UnusedCellsAndRowsBeyondKAreNotChecked) {
    // Starts from the R squared route because there the criterion's row is partly in use: its SD
    // is required, while the coefficient and mean beside it must still be ignored.
    EquationEntries entries = RSquaredEntries();
    entries.RSquaredText = "0";                              // R^2 of 0 is allowed
    entries.Grid[0].Coefficient = "junk";                    // the criterion has no coefficient
    entries.Grid[0].Mean = "junk";                           // nor a mean
    entries.Grid.push_back({"Hidden", "x", "y", "0", "z"});  // row 3, beyond k = 2
    entries.Matrix(1, 2) = 7;                                // the matrix is a later stage
    RecordingMessages messages;
    EquationPreparation preparation;
    EXPECT_TRUE(preparation.CheckEntries(entries, messages));
    EXPECT_TRUE(messages.entries.empty());
}

TEST(EquationPreparation, IgnoredCaseScoresAreNotCheckedAndCountAsZero) {
    EquationEntries entries = ValidEntries();
    entries.Grid[0].CaseScore = "";
    entries.Grid[2].CaseScore = "junk";
    RecordingMessages messages;
    // The empty braces keep the default labels. The second argument turns off the check of the
    // case scores, without which the empty score of the criterion would stop the preparation.
    EquationPreparation preparation({}, CaseScoreUse::Ignored);
    const auto equation = preparation.Prepare(entries, IntervalKind::TwoSided, {}, messages);
    ASSERT_TRUE(equation);
    // The first predictor's score still reads \"62\", so its zero shows that ignored scores are
    // not read even where they could be. The index starts at 1 with the criterion, hence three
    // scores for k = 2.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(equation->CaseScores(i), 0);
    EXPECT_TRUE(messages.entries.empty());
}

TEST(EquationPreparation, LongTextsAreReadAndEchoedWhole) {
    // Texts longer than a short string's inline buffer: a cell read from a
    // row that no longer exists would show here.
    EquationEntries entries = ValidEntries();
    // The text has 20 characters, more than the 15 that libstdc++ keeps inside a string object, so
    // its characters lie in separate memory. Reading them through a reference to a destroyed row
    // is then likely to show up as wrong text or in a memory checker.
    entries.Grid[1].Coefficient = "-0.28122858122001371";
    entries.Grid[2].Mean = "13.50000000000000000";
    RecordingMessages messages;
    EquationPreparation preparation;
    EXPECT_TRUE(preparation.CheckEntries(entries, messages));
    EXPECT_TRUE(messages.entries.empty());

    // The same preparation object is used again after a pass, so the second check must start
    // afresh. The trailing \"x\" makes the text unreadable, and the message has to echo all of it
    // and not a number rounded to three decimals.
    entries.Grid[2].SD = "3.0000000000000000x";
    EXPECT_FALSE(preparation.CheckEntries(entries, messages));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{
                  "INPUT ERROR\r(  Var No.3  3.0000000000000000x  )\r\rEnter numeric data only."});
}

TEST(EquationPreparation, UsesTheCallersLabels) {
    EquationEntries entries = ValidEntries();
    entries.StandardErrorText = "-1";
    EquationFieldLabels labels;
    // Only this label is changed, and it has no colon, so the expected text also shows that the
    // message takes the label as it is and adds no punctuation. The value -1 can be read, which
    // leads to the range message.
    labels.StandardError = "SEE";
    RecordingMessages messages;
    EquationPreparation preparation(labels);
    EXPECT_FALSE(preparation.CheckEntries(entries, messages));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"INPUT ERROR\r(  SEE  -1.000  )\rThe standard error of "
                                       "estimate must have a positive value."});
}

// The matrix stage: a value out of range names the matrix form's cell and
// leaves the matrix as it was; an accepted triangle is mirrored.
TEST(EquationPreparation, AcceptMatrixNamesTheFailingCellOrMirrorsTheTriangle) {
    EquationEntries entries = ValidEntries();
    RecordingMessages messages;
    EquationPreparation preparation;
    DoubleMatrix matrix = DoubleMatrix::Identity();
    // The matrix stage depends on k, which is known only after CheckEntries has passed. Calling it
    // earlier is an error of order in the calling code and gives an exception, not a message.
    EXPECT_THROW(preparation.AcceptMatrix(matrix, messages), std::logic_error);
    ASSERT_TRUE(preparation.CheckEntries(entries, messages));

    matrix(1, 2) = 1.2;  // form row 2, column 1 shows element (1, 2)
    EXPECT_FALSE(preparation.AcceptMatrix(matrix, messages));
    // The location has the column first, so 1, 2 means column 1 of row 2. The form shows the lower
    // triangle while the value is held in element (1, 2), so the indices read the same although
    // row and column have changed places.
    EXPECT_EQ(preparation.Fault(), (EquationLocation{EquationField::MatrixCell, 1, 2}));
    // The lower element is still the 0 of the identity matrix. Mirroring before the range check
    // had finished would have copied 1.2 into it.
    EXPECT_EQ(matrix(2, 1), 0.0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kMatrixRangeMessage});

    // The second attempt goes straight to AcceptMatrix without new entry checks: a refused matrix
    // does not undo the accepted entries, so the user can correct the cell and try again.
    matrix(1, 2) = -0.25;
    EXPECT_TRUE(preparation.AcceptMatrix(matrix, messages));
    EXPECT_EQ(matrix(2, 1), -0.25);
    // The fault of the first attempt must be cleared on success, or the caller would still be
    // pointed at a cell that is now in order.
    EXPECT_EQ(preparation.Fault(), EquationLocation{});
}

TEST(EquationPreparation, OnePredictorHasNoMatrixToAccept) {
    EquationEntries entries = ValidEntries();
    entries.PredictorCountText = "1";
    entries.Matrix(1, 1) = 5;  // not looked at
    RecordingMessages messages;
    EquationPreparation preparation;
    const auto equation = preparation.Prepare(entries, IntervalKind::TwoSided, {}, messages);
    ASSERT_TRUE(equation);
    // The diagonal is 1 although the entries hold 5 there. With one predictor there are no
    // correlations to take from the entries, so the record gets its own.
    EXPECT_EQ(equation->PredictorCorrelations(1, 1), 1.0L);
    // The entries still have three rows, but the record takes k + 1 = 2 names: the criterion and
    // the one predictor in use.
    EXPECT_EQ(equation->VariableNames.size(), 2u);
}

TEST(EquationPreparation, BuildsTheRecordFromTheAcceptedValues) {
    EquationEntries entries = ValidEntries();
    // Element (2, 1) is left alone, so finding 0.123 there in the record later shows that the
    // matrix went through the accepting stage and was not just copied.
    entries.Matrix(1, 2) = 0.123;  // the triangle as typed; accepting mirrors it
    entries.Matrix(3, 3) = 9;      // outside the 2 x 2 block
    RecordingMessages messages;
    EquationPreparation preparation;
    // Prepare goes through all the stages in one call: entry checks, matrix acceptance and
    // building. An empty result would mean that one of the first two had failed and shown its
    // message.
    const auto e = preparation.Prepare(entries, IntervalKind::OneSidedUpper, {"a note"}, messages);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->PredictorCount, 2);
    EXPECT_EQ(e->SampleSize, 30);
    EXPECT_EQ(e->Interval, IntervalKind::OneSidedUpper);
    // The names are padded with blanks to 13 characters: \"Memory\" gets seven, \"Age\" ten and
    // \"Education\" four. Code that compares or prints these names has to allow for the padding.
    EXPECT_EQ(e->VariableNames,
              (std::vector<std::string>{"Memory       ", "Age          ", "Education    "}));
    // Whole numbers and halves are read exactly; other decimals to within
    // the double rounding of each added digit.
    EXPECT_EQ(e->Intercept, -12.5L);
    EXPECT_EQ(e->Accuracy, EquationAccuracy::StandardErrorOfEstimate);
    EXPECT_EQ(e->StandardErrorOfEstimate, 7.25L);
    // The measure that was not used is left at zero, so a reader of the record must go by
    // Accuracy. A zero here would otherwise look like a real R squared of 0, which the checks
    // allow.
    EXPECT_EQ(e->RSquared, 0);
    EXPECT_EQ(e->CriterionSD, 0);  // not given
    // -0.31 has no exact binary form, so a tolerance is needed, unlike for the means and SDs
    // below, which are whole numbers or halves and can be compared exactly.
    EXPECT_NEAR(static_cast<double>(e->Coefficients(1)), -0.31, 1e-15);
    EXPECT_NEAR(static_cast<double>(e->Coefficients(2)), 1.2, 1e-15);
    EXPECT_EQ(e->PredictorMeans(1), 45.0L);
    EXPECT_EQ(e->PredictorMeans(2), 13.5L);
    EXPECT_EQ(e->PredictorSDs(1), 16.0L);
    EXPECT_EQ(e->PredictorSDs(2), 3.0L);
    // The scores are numbered from 1 with the criterion first, while means, SDs and coefficients
    // are numbered by predictor. Predictor 1 therefore has its mean at index 1 but its score at
    // index 2.
    EXPECT_EQ(e->CaseScores(1), 31.0L);
    EXPECT_EQ(e->CaseScores(2), 62.0L);
    EXPECT_EQ(e->CaseScores(3), 16.0L);
    // The entries hold the correlation as a double, and widening it to long double keeps its
    // rounding error. Where long double is more precise, the literal 0.123L would be a slightly
    // different number and the comparison would fail.
    EXPECT_EQ(e->PredictorCorrelations(1, 2), static_cast<long double>(0.123));
    EXPECT_EQ(e->PredictorCorrelations(2, 1), static_cast<long double>(0.123));
    EXPECT_EQ(e->PredictorCorrelations(2, 2), 1.0L);
    // The entries had 9 at this place. The record takes over just the k by k block and leaves the
    // rest at zero, so it is not an identity matrix beyond k, as the matrix of the entries is by
    // default.
    EXPECT_EQ(e->PredictorCorrelations(3, 3), 0.0L);
    EXPECT_EQ(e->Notes, std::vector<std::string>{"a note"});
    EXPECT_TRUE(messages.entries.empty());
}

// The counterpart of the test above for the other way of stating accuracy. The record passes on R
// squared and the SD as given.
TEST(EquationPreparation, RSquaredRouteKeepsRSquaredAndTheCriterionsSD) {
    RecordingMessages messages;
    EquationPreparation preparation;
    const auto e = preparation.Prepare(RSquaredEntries(), IntervalKind::TwoSided, {}, messages);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Accuracy, EquationAccuracy::RSquaredAndCriterionSD);
    EXPECT_NEAR(static_cast<double>(e->RSquared), 0.36, 1e-15);
    EXPECT_EQ(e->CriterionSD, 10.0L);
    // No standard error is worked out from R squared and the SD at this stage: the field stays 0,
    // and code that needs the value has to derive it after looking at Accuracy.
    EXPECT_EQ(e->StandardErrorOfEstimate, 0);
}

}  // namespace
