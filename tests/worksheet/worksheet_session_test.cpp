// The worksheet's session without any widget: which matrix the matrix form
// opens on, how an accepted matrix is stored and saved, Clear Data, the
// checks of a run and where they stop (found with and without messages),
// and the analysis of the checked entries. Expected files are written out
// by hand (2 box lines, 4 cell lines a variable, the triangle by rows);
// the predicted score is derived by hand: with r = 0.6 the slope is
// 0.6 * 10 / 15 = 0.4, the intercept 50 - 0.4 * 100 = 10, so a predictor
// score of 130 predicts 10 + 0.4 * 130 = 62.

#include "worksheet_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "recording_messages.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

using Kind = RecordingMessages::Kind;

// The 13-line file of one predictor, r = 0.5.
const std::string kSavedFile =
    "1\r\n20\r\nCriterion\r\n100\r\n15\r\n85\r\nPredictor 1\r\n50\r\n10\r\n60\r\n"
    "1.000\r\n0.500\r\n1.000\r\n";

WorksheetEntries Entries(const std::string& k, const std::string& n) {
    WorksheetEntries e;
    e.PredictorCountText = k;
    e.SampleSizeText = n;
    e.Grid = {{"Naming", "50", "10", "40"}, {"Vocabulary", "100", "15", "130"}};
    return e;
}

DoubleMatrix Correlation(double r) {
    DoubleMatrix m = DoubleMatrix::Identity();
    m(1, 2) = m(2, 1) = r;
    return m;
}

class WorksheetSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("vornex-session-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = folder / "Vornex.txt";
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    fs::path path;
    RecordingMessages messages;
};

TEST_F(WorksheetSessionTest, WithoutASavedFileTheFormOpensOnTheIdentity) {
    WorksheetSession session(path, messages);
    const SummaryFileLoad load = session.Load();
    EXPECT_FALSE(load.FileFound);
    EXPECT_FALSE(session.DataLoaded());
    EXPECT_FALSE(session.MatrixEntered());
    const DoubleMatrix shown = session.MatrixToShow();
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 20; ++j) ASSERT_EQ(shown(i, j), i == j ? 1.0 : 0.0);
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(WorksheetSessionTest, ACompletelyReadFileIsTheMatrixShown) {
    WriteFile(path, kSavedFile);
    WorksheetSession session(path, messages);
    const SummaryFileLoad load = session.Load();
    EXPECT_TRUE(session.DataLoaded());
    EXPECT_EQ(load.Entries.SampleSizeText, "20");
    // The triangle's r(2, 1) is element (1, 2), as the form shows it.
    EXPECT_EQ(session.MatrixToShow()(1, 2), 0.5);
    EXPECT_EQ(session.StoredMatrix()(1, 2), 0.5);
}

TEST_F(WorksheetSessionTest, AMalformedFileIsReportedAndTheFormOpensOnTheIdentity) {
    WriteFile(path,
              "1\r\n20\r\nCriterion\r\n100\r\n15\r\n85\r\nPredictor 1\r\n50\r\n10\r\n"
              "60\r\n1.000\r\n0.500\r\nabc\r\n");
    WorksheetSession session(path, messages);
    session.Load();
    EXPECT_EQ(messages.Count(Kind::Error), 1u);
    EXPECT_FALSE(session.DataLoaded());
    EXPECT_EQ(session.MatrixToShow()(1, 2), 0.0);
}

TEST_F(WorksheetSessionTest, ARunStoresSavesAndAnalysesTheAcceptedMatrix) {
    WorksheetSession session(path, messages);
    session.Load();
    const WorksheetEntries entries = Entries("1", "6");
    ASSERT_TRUE(session.CheckEntries(entries, {}));
    EXPECT_EQ(session.PredictorCount(), 1);
    EXPECT_EQ(session.Fault().Field, EntryField::None);

    DoubleMatrix accepted = Correlation(0.6);
    accepted(3, 3) = 7.0;  // outside the (k + 1) x (k + 1) block: not taken
    session.AcceptMatrix(accepted);
    EXPECT_TRUE(session.MatrixEntered());
    EXPECT_EQ(session.StoredMatrix()(1, 2), 0.6);
    EXPECT_EQ(session.StoredMatrix()(2, 1), 0.6);
    EXPECT_EQ(session.StoredMatrix()(3, 3), 1.0);
    EXPECT_EQ(session.MatrixToShow()(1, 2), 0.6);

    ASSERT_TRUE(session.Save(entries));
    EXPECT_EQ(ReadFile(path),
              "1\r\n6\r\nNaming\r\n50\r\n10\r\n40\r\nVocabulary\r\n100\r\n15\r\n130\r\n"
              "1.000\r\n0.600\r\n1.000\r\n");

    const WorksheetSession::Analysis analysis =
        session.Analyse(IntervalKind::TwoSided, {"first note", "second note"});
    ASSERT_FALSE(analysis.Outcome.NotPositiveDefinite);
    EXPECT_NEAR(static_cast<double>(analysis.Outcome.PredictedScore), 62.0, 1e-12);
    EXPECT_EQ(analysis.Statistics.PredictorCount, 1);
    EXPECT_EQ(analysis.Statistics.SampleSize, 6);
    EXPECT_EQ(analysis.Statistics.VariableNames[1], "Vocabulary   ");
    EXPECT_EQ(analysis.Statistics.Notes, (std::vector<std::string>{"first note", "second note"}));
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(WorksheetSessionTest, AMatrixThatIsNotPositiveDefiniteIsAnOutcomeNotAMessage) {
    WorksheetSession session(path, messages);
    WorksheetEntries entries = Entries("2", "40");
    entries.Grid.push_back({"Speed", "1", "1", "1"});
    ASSERT_TRUE(session.CheckEntries(entries, {}));
    DoubleMatrix accepted = DoubleMatrix::Identity();
    accepted(1, 2) = accepted(2, 1) = 0.9;
    accepted(1, 3) = accepted(3, 1) = 0.9;
    accepted(2, 3) = accepted(3, 2) = -0.9;
    session.AcceptMatrix(accepted);
    EXPECT_TRUE(session.Analyse(IntervalKind::TwoSided, {}).Outcome.NotPositiveDefinite);
    EXPECT_TRUE(messages.entries.empty());
}

struct FaultCase {
    const char* name;
    const char* k;
    const char* n;
    int column;  // grid cell changed, 0 for none
    int row;
    const char* text;
    EntryLocation expected;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionFaultTest : public WorksheetSessionTest,
                         public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SessionFaultTest, TheFaultIsFoundWithItsMessageAndWithoutOne) {
    const FaultCase& c = GetParam();
    WorksheetEntries entries = Entries(c.k, c.n);
    if (c.column != 0) entries.Grid[static_cast<std::size_t>(c.row)].Cell(c.column) = c.text;
    // Found silently first...
    EXPECT_EQ(WorksheetSession::LocateFault(entries, {}), c.expected);
    EXPECT_TRUE(messages.entries.empty());
    // ... then by the checks themselves, with the one message.
    WorksheetSession session(path, messages);
    EXPECT_FALSE(session.CheckEntries(entries, {}));
    EXPECT_EQ(session.Fault(), c.expected);
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_THROW(session.PredictorCount(), std::logic_error);
    EXPECT_FALSE(fs::exists(path));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SessionFaultTest,
    ::testing::Values(
        FaultCase{"EmptyK", "", "6", 0, 0, "", {EntryField::PredictorCountBox, 0, 0}},
        FaultCase{"NBelow3", "1", "2", 0, 0, "", {EntryField::SampleSizeBox, 0, 0}},
        FaultCase{"KEqualToNMinus1", "2", "3", 0, 0, "", {EntryField::PredictorCountBox, 0, 0}},
        FaultCase{"EmptyMean", "1", "6", 2, 1, "", {EntryField::GridCell, 2, 1}},
        FaultCase{"ZeroSD", "1", "6", 3, 0, "0", {EntryField::GridCell, 3, 0}},
        FaultCase{"LetterInScore", "1", "6", 4, 1, "4x", {EntryField::GridCell, 4, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(WorksheetSessionTest, ClearDeletesTheFileAndResetsTheStoredMatrix) {
    WriteFile(path, kSavedFile);
    WorksheetSession session(path, messages);
    session.Load();
    ASSERT_TRUE(session.Clear());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(session.StoredMatrix()(1, 2), 0.0);
    // The flags stay: the form opens on the (now identity) stored matrix.
    EXPECT_TRUE(session.DataLoaded());
    EXPECT_EQ(session.MatrixToShow()(1, 2), 0.0);
    EXPECT_TRUE(messages.entries.empty());
    // Nothing to delete is not a fault.
    EXPECT_TRUE(session.Clear());
}

TEST_F(WorksheetSessionTest, AFileThatCannotBeDeletedIsReported) {
    // A folder with something in it stands where the file would be.
    fs::create_directories(path);
    WriteFile(path / "inside.txt", "x");
    WorksheetSession session(path, messages);
    EXPECT_FALSE(session.Clear());
    ASSERT_EQ(messages.Count(Kind::Error), 1u);
    EXPECT_NE(messages.entries[0].text.find(path.string()), std::string::npos);
}

}  // namespace
