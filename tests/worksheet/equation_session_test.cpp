// The equation worksheet's session without any widget: where the checks of
// a run stop (found with and without messages), which correlations the
// matrix form opens on and how an accepted matrix is kept, the saved
// equation file (written, read back, deleted), and the analysis of the
// checked entries. The expected file is written out by hand (the layout of
// equation_file.h); the predicted score is derived by hand: Naming = 10 +
// 0.4 Vocabulary predicts 10 + 0.4 * 130 = 62.

#include "equation_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "recording_messages.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

using Kind = RecordingMessages::Kind;

// The equation file in a folder of the test's own, which it removes again.
class TempFolder : public TemporaryFolder {
public:
    fs::path File() const { return Path() / "Vornex-equation.txt"; }
};

// One predictor: Naming = 10 + 0.4 Vocabulary, s_e 8.944, N = 6.
EquationEntries OnePredictor() {
    EquationEntries e;
    e.PredictorCountText = "1";
    e.SampleSizeText = "6";
    e.InterceptText = "10";
    e.StandardErrorText = "8.944";
    e.Grid = {{"Naming", "", "", "", "40"}, {"Vocabulary", "0.4", "100", "15", "130"}};
    return e;
}

// Two predictors, their correlation typed on the matrix form.
EquationEntries TwoPredictors() {
    EquationEntries e = OnePredictor();
    e.PredictorCountText = "2";
    e.SampleSizeText = "40";
    e.Grid.push_back({"Age", "-0.2", "60", "12", "70"});
    return e;
}

DoubleMatrix Correlation(int i, int j, double r) {
    DoubleMatrix m = DoubleMatrix::Identity();
    m(i, j) = m(j, i) = r;
    return m;
}

struct FaultCase {
    const char* name;
    void (*edit)(EquationEntries&);
    EquationLocation fault;
    RecordingMessages::Entry message;
};

class EquationSessionFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(EquationSessionFaultTest, LocatedSilentlyWhereTheCheckStopsWithItsMessage) {
    const FaultCase& c = GetParam();
    EquationEntries entries = TwoPredictors();
    c.edit(entries);
    const EquationFieldLabels labels;
    EXPECT_EQ(EquationSession::LocateFault(entries, labels), c.fault);

    RecordingMessages messages;
    const TempFolder folder;
    EquationSession session(folder.File(), messages);
    EXPECT_FALSE(session.CheckEntries(entries, labels));
    EXPECT_EQ(session.Fault(), c.fault);
    EXPECT_EQ(messages.entries, std::vector<RecordingMessages::Entry>{c.message});
    EXPECT_THROW(session.PredictorCount(), std::logic_error);
    EXPECT_THROW(session.Analyse(IntervalKind::TwoSided, {}), std::logic_error);
    EXPECT_THROW(session.Save(entries), std::logic_error);
    EXPECT_FALSE(fs::exists(folder.File()));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, EquationSessionFaultTest,
    ::testing::Values(
        FaultCase{"InterceptEmpty",
                  [](EquationEntries& e) { e.InterceptText.clear(); },
                  {EquationField::InterceptBox, 0, 0},
                  {Kind::Warning,
                   "INPUT ERROR\r\r(  Intercept (alpha):  )\r\r"
                   "Data have not been entered in this field."}},
        FaultCase{
            "SecondPredictorsSDZero",
            [](EquationEntries& e) { e.Grid[2].SD = "0"; },
            {EquationField::GridCell, 4, 2},
            {Kind::Warning,
             "INPUT ERROR\r(  SD  0.000  )\rStandard deviations must have a positive value."}},
        FaultCase{"BothAccuracies",
                  [](EquationEntries& e) { e.RSquaredText = "0.3"; },
                  {EquationField::RSquaredBox, 0, 0},
                  {Kind::Warning,
                   "INPUT ERROR\r(  R Squared:  0.3  )\r\r"
                   "Enter either the standard error of estimate or R Squared, not both."}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(EquationSession, PassingEntriesLeaveNoFault) {
    RecordingMessages messages;
    const TempFolder folder;
    EquationSession session(folder.File(), messages);
    EXPECT_EQ(EquationSession::LocateFault(TwoPredictors(), {}), EquationLocation{});
    EXPECT_TRUE(session.CheckEntries(TwoPredictors(), {}));
    EXPECT_EQ(session.Fault(), EquationLocation{});
    EXPECT_EQ(session.PredictorCount(), 2);
    EXPECT_TRUE(messages.entries.empty());
}

TEST(EquationSession, TheFormOpensOnTheLastAcceptedCorrelations) {
    RecordingMessages messages;
    const TempFolder folder;
    EquationSession session(folder.File(), messages);
    // Before any matrix: the identity.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(session.MatrixToShow()(i, j), i == j ? 1 : 0);

    // Accepting for k = 2 replaces the 2 x 2 block only: an element beyond
    // it stays as it was.
    ASSERT_TRUE(session.CheckEntries(TwoPredictors(), {}));
    DoubleMatrix accepted = Correlation(1, 2, 0.35);
    accepted(1, 3) = accepted(3, 1) = 0.9;
    session.AcceptMatrix(accepted);
    EXPECT_EQ(session.MatrixToShow()(1, 2), 0.35);
    EXPECT_EQ(session.MatrixToShow()(2, 1), 0.35);
    EXPECT_EQ(session.MatrixToShow()(1, 3), 0);

    // A second run keeps it; Clear Data goes back to the identity.
    ASSERT_TRUE(session.CheckEntries(TwoPredictors(), {}));
    EXPECT_EQ(session.MatrixToShow()(1, 2), 0.35);
    EXPECT_TRUE(session.Clear());
    EXPECT_EQ(session.MatrixToShow()(1, 2), 0);
}

TEST(EquationSession, SavesTheEquationReadsItBackAndDeletesIt) {
    RecordingMessages messages;
    const TempFolder folder;
    EquationSession session(folder.File(), messages);
    // No file: nothing found, nothing reported, the identity.
    EXPECT_FALSE(session.Load().FileFound);
    EXPECT_EQ(session.MatrixToShow()(1, 2), 0);

    // The texts as typed, the criterion's name, SD and score, five lines a
    // predictor, the triangle of the accepted correlations by rows.
    ASSERT_TRUE(session.CheckEntries(TwoPredictors(), {}));
    session.AcceptMatrix(Correlation(1, 2, -0.24));
    ASSERT_TRUE(session.Save(TwoPredictors()));
    EXPECT_EQ(ReadFile(folder.File()),
              "Vornex published regression equation\r\n2\r\n40\r\n10\r\n8.944\r\n\r\n"
              "Naming\r\n\r\n40\r\n"
              "Vocabulary\r\n0.4\r\n100\r\n15\r\n130\r\n"
              "Age\r\n-0.2\r\n60\r\n12\r\n70\r\n"
              "1\r\n-0.24\r\n1\r\n");

    // A later start reads it: the entries and the correlations.
    EquationSession later(folder.File(), messages);
    const EquationFileLoad load = later.Load();
    EXPECT_TRUE(load.DataLoaded);
    EXPECT_EQ(load.Entries.InterceptText, "10");
    EXPECT_EQ(load.Entries.RowOrEmpty(2).Name, "Age");
    EXPECT_EQ(later.MatrixToShow()(1, 2), -0.24);
    EXPECT_EQ(later.MatrixToShow()(2, 1), -0.24);
    EXPECT_TRUE(messages.entries.empty());

    // Clear Data deletes it; a start after that finds nothing.
    EXPECT_TRUE(later.Clear());
    EXPECT_FALSE(fs::exists(folder.File()));
    EXPECT_TRUE(later.Clear());  // no file to delete is no fault
    EXPECT_TRUE(messages.entries.empty());
}

// A damaged equation file at start: every correlation it holds is kept,
// and one it does not hold is missing (NaN), which the matrix form shows
// empty and will not take as it stands: no default stands in for a value
// of the file.
TEST(EquationSession, ADamagedFileKeepsTheCorrelationsItHoldsAndLeavesTheRestMissing) {
    const std::string head =
        "Vornex published regression equation\r\n2\r\n40\r\n10\r\n8.944\r\n\r\n"
        "Naming\r\n\r\n40\r\nVocabulary\r\n0.4\r\n100\r\n15\r\n130\r\n"
        "Age\r\n-0.2\r\n60\r\n12\r\n70\r\n";
    struct Case {
        const char* name;
        std::string content;
        bool correlationKept;  // else missing
    } cases[] = {
        {"one extra line", head + "1\r\n-0.2412345678\r\n1\r\nextra\r\n", true},
        {"ends after the correlation", head + "1\r\n-0.2412345678\r\n", true},
        {"ends before the correlation", head + "1\r\n", false},
        {"an unreadable correlation", head + "1\r\nabc\r\n1\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessages messages;
        const TempFolder folder;
        std::ofstream(folder.File(), std::ios::binary) << c.content;
        EquationSession session(folder.File(), messages);
        const EquationFileLoad load = session.Load();
        EXPECT_TRUE(load.FileFound);
        EXPECT_FALSE(load.DataLoaded);
        EXPECT_EQ(messages.Count(Kind::Error), 1u);
        // The entries the file holds are there as read.
        EXPECT_EQ(load.Entries.InterceptText, "10");
        EXPECT_EQ(load.Entries.RowOrEmpty(2).CaseScore, "70");
        const DoubleMatrix& shown = session.MatrixToShow();
        if (c.correlationKept) {
            EXPECT_EQ(shown(1, 2), -0.2412345678);
            EXPECT_EQ(shown(2, 1), -0.2412345678);
        } else {
            EXPECT_TRUE(std::isnan(shown(1, 2)));
            EXPECT_TRUE(std::isnan(shown(2, 1)));
        }
        EXPECT_EQ(shown(1, 1), 1.0);
        EXPECT_EQ(shown(2, 2), 1.0);
        // Correlations the file cannot hold (beyond its k) are missing too.
        EXPECT_TRUE(std::isnan(shown(1, 3)));
    }
}

// A file that was not there, or was read whole, is as before: the identity
// or the file's correlations.
TEST(EquationSession, AWholeFileOrNoFileLeavesNothingMissing) {
    RecordingMessages messages;
    const TempFolder folder;
    EquationSession none(folder.File(), messages);
    none.Load();
    EXPECT_EQ(none.MatrixToShow()(1, 3), 0.0);
    ASSERT_TRUE(none.CheckEntries(TwoPredictors(), {}));
    none.AcceptMatrix(Correlation(1, 2, -0.2412345678));
    ASSERT_TRUE(none.Save(TwoPredictors()));
    EquationSession later(folder.File(), messages);
    EXPECT_TRUE(later.Load().DataLoaded);
    EXPECT_EQ(later.MatrixToShow()(1, 2), -0.2412345678);
    EXPECT_EQ(later.MatrixToShow()(1, 3), 0.0);
    EXPECT_TRUE(messages.entries.empty());
}

// Equation files the user opens and saves: opened whole or not at all,
// saved after the checks (the case's scores aside) and read back byte for
// byte, the open file's changes noticed, New forgetting the file.
TEST(EquationSession, OpensSavesAsAndKnowsWhenTheOpenFileHasChanged) {
    RecordingMessages messages;
    const TempFolder folder;
    EquationSession session(folder.File(), messages);
    const fs::path mine = folder.Path() / "mine.txt";
    const fs::path copy = folder.Path() / "copy.txt";

    // Save As checks first; the case's scores do not count.
    EquationEntries entries = TwoPredictors();
    entries.Grid[2].CaseScore = "";
    ASSERT_TRUE(session.CheckEntries(TwoPredictors(), {}));
    session.AcceptMatrix(Correlation(1, 2, 0.30103));
    bool asked = false;
    ASSERT_TRUE(session.SaveAs(entries, {}, [&] {
        asked = true;
        return mine;
    }));
    EXPECT_TRUE(asked);
    EXPECT_EQ(session.OpenFile(), mine);
    EXPECT_FALSE(session.Modified(entries));
    entries.InterceptText = "10.5";
    EXPECT_TRUE(session.Modified(entries));

    // A fault stops Save As before the path is asked for.
    EquationEntries faulty = entries;
    faulty.SampleSizeText = "x";
    asked = false;
    EXPECT_FALSE(session.SaveAs(faulty, {}, [&] {
        asked = true;
        return copy;
    }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(session.SaveFault().Field, EquationField::SampleSizeBox);
    messages.Clear();

    // Opened by another session: the entries and the correlation as saved;
    // saved again under another name, the same bytes.
    EquationSession other(folder.File(), messages);
    const auto opened = other.Open(mine);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->Entries.InterceptText, "10");
    EXPECT_EQ(other.MatrixToShow()(1, 2), 0.30103);
    EXPECT_EQ(other.OpenFile(), mine);
    EXPECT_FALSE(other.Modified(opened->Entries));
    ASSERT_TRUE(other.SaveAs(opened->Entries, {}, [&] { return copy; }));
    EXPECT_EQ(ReadFile(copy), ReadFile(mine));

    // A damaged file is refused whole and changes nothing.
    std::ofstream(folder.Path() / "bad.txt", std::ios::binary)
        << "Vornex published regression equation\r\n1\r\n";
    EXPECT_FALSE(other.Open(folder.Path() / "bad.txt").has_value());
    EXPECT_EQ(messages.Count(Kind::Error), 1u);
    EXPECT_EQ(other.OpenFile(), copy);
    EXPECT_EQ(other.MatrixToShow()(1, 2), 0.30103);

    // New: no file open, the identity.
    other.New();
    EXPECT_TRUE(other.OpenFile().empty());
    EXPECT_FALSE(other.Modified(entries));
    EXPECT_EQ(other.MatrixToShow()(1, 2), 0.0);
}

TEST(EquationSession, AnalysesTheCheckedEntriesWithTheAcceptedCorrelations) {
    RecordingMessages messages;
    const TempFolder folder;
    EquationSession session(folder.File(), messages);
    ASSERT_TRUE(session.CheckEntries(OnePredictor(), {}));
    const EquationSession::Analysis one =
        session.Analyse(IntervalKind::OneSidedLower, {"Seen twice."});
    EXPECT_FALSE(one.Outcome.NotPositiveDefinite);
    EXPECT_NEAR(static_cast<double>(one.Outcome.PredictedScore), 62, 1e-12);
    EXPECT_EQ(one.Equation.PredictorCorrelations(1, 1), 1);
    EXPECT_EQ(one.Equation.Interval, IntervalKind::OneSidedLower);
    EXPECT_EQ(one.Equation.Notes, std::vector<std::string>{"Seen twice."});

    // k = 2: the routine is handed the accepted correlation.
    ASSERT_TRUE(session.CheckEntries(TwoPredictors(), {}));
    session.AcceptMatrix(Correlation(1, 2, -0.24));
    Extended handed = 0;
    session.SetAnalysisRoutine([&](const PublishedEquation& e, UserMessages& m) {
        handed = e.PredictorCorrelations(2, 1);
        return RunEquationAnalysis(e, m);
    });
    const EquationSession::Analysis two = session.Analyse(IntervalKind::TwoSided, {});
    EXPECT_EQ(handed, static_cast<Extended>(-0.24));
    EXPECT_EQ(two.Equation.PredictorCount, 2);
    // 10 + 0.4 * 130 - 0.2 * 70 = 48.
    EXPECT_NEAR(static_cast<double>(two.Outcome.PredictedScore), 48, 1e-12);

    // A correlation matrix that is not positive definite is returned, not
    // reported.
    session.SetAnalysisRoutine(RunEquationAnalysis);
    session.AcceptMatrix(Correlation(1, 2, 1));  // beyond what the form accepts
    messages.Clear();
    EXPECT_TRUE(session.Analyse(IntervalKind::TwoSided, {}).Outcome.NotPositiveDefinite);
    EXPECT_TRUE(messages.entries.empty());
}

}  // namespace
