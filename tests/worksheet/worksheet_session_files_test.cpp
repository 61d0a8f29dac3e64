// Files of summary statistics that the user opens and saves through the
// session, beside the saved data file: Open takes a file whole or not at
// all, Save As writes what the matrix form would show, the file round
// trips byte for byte, and the worksheet counts as changed exactly when
// saving it again would write something else. Expected files are written
// out by hand (2 box lines, 4 cell lines a variable, the triangle by rows).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "recording_messages.h"
#include "test_files.h"
#include "worksheet_session.h"
#include "worksheet_texts.h"

namespace fs = std::filesystem;

namespace {

using Kind = RecordingMessages::Kind;

// Two predictors, N = 40: r(2, 1) = 0.3, r(3, 1) = -0.25, r(3, 2) = 0.125.
const std::string kTwoPredictors =
    "2\r\n40\r\n"
    "Memory\r\n50\r\n10\r\n31\r\n"
    "Age\r\n45\r\n16\r\n62\r\n"
    "Education\r\n13.5\r\n3\r\n\r\n"
    "1.000\r\n0.300\r\n1.000\r\n-0.250\r\n0.125\r\n1.000\r\n";

// A choice of file that always gives path.
WorksheetSession::PathChoice To(const fs::path& path) {
    // Captures by value: the lambda owns its path and stays usable after the argument passed to To
    // is gone.
    return [path] { return path; };
}

// Gives each test its own folder with an intact control.txt and one message recorder. Sessions are
// made by the tests themselves, since some need several.
class SessionFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the folder name keeps tests apart when they run at the same time.
        folder = fs::temp_directory_path() /
                 ("vornex-session-files-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left. A leftover target or data file
        // would upset the checks that a file does not exist.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Named here but not created, so a test can prove that opening and saving leave the data
        // file alone by checking that it still does not exist.
        dataFile = folder / "Vornex.txt";
        control = folder / "control.txt";
        WriteFile(control, kTwoPredictors);
    }
    void TearDown() override { fs::remove_all(folder); }

    // What the worksheet holds after opening kTwoPredictors.
    static WorksheetEntries TwoPredictorEntries() {
        WorksheetEntries e;
        e.PredictorCountText = "2";
        e.SampleSizeText = "40";
        e.Grid = {{"Memory", "50", "10", "31"},
                  {"Age", "45", "16", "62"},
                  {"Education", "13.5", "3", ""}};
        return e;
    }

    // The same with the case's last score, as a run needs it.
    static WorksheetEntries RunnableEntries() {
        WorksheetEntries e = TwoPredictorEntries();
        e.Grid[2].CaseScore = "16";
        return e;
    }

    fs::path folder;
    fs::path dataFile;
    fs::path control;
    // Shared by all sessions of a test, so entries add up until they are cleared. A test that
    // counts messages has to clear earlier ones first.
    RecordingMessages messages;
};

TEST_F(SessionFilesTest, OpenThenSaveAsWritesTheSameBytes) {
    WorksheetSession session(dataFile, messages);
    session.Load();
    const auto load = session.Open(control);
    ASSERT_TRUE(load.has_value());
    EXPECT_EQ(session.OpenFile(), control);
    EXPECT_TRUE(session.DataLoaded());
    // A matrix read from a file counts as loaded data, not as an entered matrix. AcceptMatrix is
    // what turns this flag on in the tests below.
    EXPECT_FALSE(session.MatrixEntered());
    // The matrix form opens on the file's triangle.
    EXPECT_EQ(session.MatrixToShow()(1, 3), -0.25);
    // The file holds the lower triangle by rows, and its third row is -0.250, 0.125, 1.000. The
    // value for r(3, 2) must therefore also appear in the upper triangle at (2, 3).
    EXPECT_EQ(session.MatrixToShow()(2, 3), 0.125);
    EXPECT_EQ(load->Entries.Grid[2].Name, "Education");
    EXPECT_FALSE(session.Modified(TwoPredictorEntries()));

    const fs::path copy = folder / "copy.txt";
    ASSERT_TRUE(session.SaveAs(TwoPredictorEntries(), {}, To(copy)));
    EXPECT_EQ(ReadFile(copy), kTwoPredictors);
    // Save As moves the session to the new file, so later changes are measured against the copy.
    EXPECT_EQ(session.OpenFile(), copy);
    // Neither step touched the saved data file.
    EXPECT_FALSE(fs::exists(dataFile));

    // And again from the copy.
    WorksheetSession second(dataFile, messages);
    // Open works here without a Load before it.
    ASSERT_TRUE(second.Open(copy).has_value());
    const fs::path again = folder / "again.txt";
    ASSERT_TRUE(second.SaveAs(TwoPredictorEntries(), {}, To(again)));
    EXPECT_EQ(ReadFile(again), kTwoPredictors);
    // Covers both sessions: a clean round trip asks nothing and reports nothing.
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(SessionFilesTest, ADamagedFileIsReportedWithItsLineAndChangesNothing) {
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // nothing: no file at all
        const char* expected;
    };
    // The last line, "1.000\r\n", is 7 bytes. With k = 2 a file has 2 box lines, 3 * 4 = 12 cell
    // lines and 6 triangle lines, 20 in all, so 19 remain.
    const std::string withoutLastLine = kTwoPredictors.substr(0, kTwoPredictors.size() - 7);
    const Case cases[] = {
        {"no file", std::nullopt, "could not be opened: there is no such file."},
        {"letters in the triangle", withoutLastLine + "abc\r\n",
         "line 20 holds \"abc\", which is not a number."},
        {"a fraction of predictors", "2.5\r\n40\r\n", "line 1 holds \"2.5\""},
        {"last correlation missing", withoutLastLine,
         "it ends after line 19, but line 20 should hold the correlation of variable 3 with "
         "itself (a file with 2 predictor variables has 20 lines)."},
        {"only the boxes", "2\r\n40\r\n",
         "it ends after line 2, but line 3 should hold the name of variable 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorksheetSession session(dataFile, messages);
        ASSERT_TRUE(session.Open(control).has_value());
        DoubleMatrix entered = DoubleMatrix::Identity();
        // Entries are checked before a matrix is accepted, the order of a run. The check gets the
        // entries with the last score filled in, because a run needs it.
        ASSERT_TRUE(session.CheckEntries(RunnableEntries(), {}));
        // Differs from the control file's 0.3, so finding 0.75 after the failed Open shows that
        // the accepted matrix was kept, not read again from the file.
        entered(1, 2) = entered(2, 1) = 0.75;
        session.AcceptMatrix(entered);
        // Drops whatever the setup recorded, so the count of one below belongs to the damaged file
        // alone.
        messages.Clear();

        const fs::path damaged = folder / "damaged.txt";
        // All cases share this file name. Without the removal, the case with no file would find an
        // earlier case's bytes if the list were reordered.
        fs::remove(damaged);
        if (c.bytes) WriteFile(damaged, *c.bytes);
        EXPECT_FALSE(session.Open(damaged).has_value());
        ASSERT_EQ(messages.entries.size(), 1u);
        EXPECT_EQ(messages.entries[0].kind, Kind::Error);
        EXPECT_NE(messages.entries[0].text.find(c.expected), std::string::npos)
            << messages.entries[0].text;
        EXPECT_NE(messages.entries[0].text.find(damaged.string()), std::string::npos);
        // The worksheet's file, matrix and flags are as they were.
        EXPECT_EQ(session.OpenFile(), control);
        EXPECT_EQ(session.MatrixToShow()(1, 2), 0.75);
        EXPECT_TRUE(session.MatrixEntered());
        EXPECT_TRUE(session.DataLoaded());
        messages.Clear();
    }
}

TEST_F(SessionFilesTest, AnEmptyFileIsRefused) {
    const fs::path empty = folder / "empty.txt";
    WriteFile(empty, "");
    WorksheetSession session(dataFile, messages);
    EXPECT_FALSE(session.Open(empty).has_value());
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("could not be read: it is empty."), std::string::npos)
        << messages.Texts()[0];
    // A refused first Open leaves the session as it was made: no open file and no data.
    EXPECT_TRUE(session.OpenFile().empty());
    EXPECT_FALSE(session.DataLoaded());
}

TEST_F(SessionFilesTest, ChangedMeansSavingWouldWriteSomethingElse) {
    WorksheetSession session(dataFile, messages);
    // No file open: never changed.
    WorksheetEntries typed = TwoPredictorEntries();
    typed.SampleSizeText = "99";
    EXPECT_FALSE(session.Modified(typed));

    ASSERT_TRUE(session.Open(control).has_value());
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*edit)(WorksheetEntries&);
        bool changed;
    };
    const Case cases[] = {
        {"as opened", [](WorksheetEntries&) {}, false},
        {"a mean", [](WorksheetEntries& e) { e.Grid[1].Mean = "46"; }, true},
        {"an empty score filled", [](WorksheetEntries& e) { e.Grid[2].CaseScore = "12"; }, true},
        {"N", [](WorksheetEntries& e) { e.SampleSizeText = "41"; }, true},
        {"k", [](WorksheetEntries& e) { e.PredictorCountText = "3"; }, true},
        {"k emptied", [](WorksheetEntries& e) { e.PredictorCountText.clear(); }, true},
        // Rows beyond k are not in the file.
        {"a hidden row",
         [](WorksheetEntries& e) {
             e.Grid.push_back({"Spare", "1", "2", "3"});
         },
         false},
        {"a name", [](WorksheetEntries& e) { e.Grid[0].Name = "Memory "; }, true},
    };
    for (const Case& c : cases) {
        // Every case edits a new copy, so one case's change cannot hide or cause the result of the
        // next.
        WorksheetEntries entries = TwoPredictorEntries();
        c.edit(entries);
        EXPECT_EQ(session.Modified(entries), c.changed) << c.name;
    }

    // Correlations count with every digit the file keeps: 0.3004 is not
    // the file's 0.300.
    ASSERT_TRUE(session.CheckEntries(RunnableEntries(), {}));
    DoubleMatrix accepted = DoubleMatrix::Identity();
    accepted(1, 2) = accepted(2, 1) = 0.3;
    accepted(1, 3) = accepted(3, 1) = -0.25;
    accepted(2, 3) = accepted(3, 2) = 0.125;
    // Accepting values equal to the file's is no change. Modified is given the entries but takes
    // the correlations from the session, which is why the same entries give false here and true
    // once 0.3004 is accepted.
    session.AcceptMatrix(accepted);
    EXPECT_FALSE(session.Modified(TwoPredictorEntries()));
    accepted(1, 2) = accepted(2, 1) = 0.3004;
    session.AcceptMatrix(accepted);
    EXPECT_TRUE(session.Modified(TwoPredictorEntries()));

    // Saving makes the saved state the new reference.
    const fs::path saved = folder / "saved.txt";
    ASSERT_TRUE(session.SaveAs(TwoPredictorEntries(), {}, To(saved)));
    EXPECT_FALSE(session.Modified(TwoPredictorEntries()));
    // Three decimals are the least that is written, not a limit: 0.3 becomes 0.300, while 0.3004
    // keeps its fourth digit.
    EXPECT_NE(ReadFile(saved).find("\r\n0.3004\r\n"), std::string::npos);
}

TEST_F(SessionFilesTest, SaveAsChecksTheEntriesFirst) {
    WorksheetSession session(dataFile, messages);
    ASSERT_TRUE(session.Open(control).has_value());
    messages.Clear();
    WorksheetEntries entries = TwoPredictorEntries();
    entries.Grid[1].SD = "0";
    const fs::path target = folder / "target.txt";
    EXPECT_FALSE(session.SaveAs(entries, {}, To(target)));
    EXPECT_FALSE(fs::exists(target));
    // Column first, then row: column 3 is SD, as in GridRow::Cell, and row 1 is Age, the cell set
    // to "0" above.
    EXPECT_EQ(session.SaveFault(), (EntryLocation{EntryField::GridCell, 3, 1}));
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_NE(messages.entries[0].text.find("Standard deviations must have a positive value."),
              std::string::npos);
    // Still the opened file, and changed against it.
    EXPECT_EQ(session.OpenFile(), control);
    // Modified also accepts entries that would not pass the check, and counts them as changes.
    EXPECT_TRUE(session.Modified(entries));

    // Entries that pass, and the choice of file cancelled: nothing written.
    messages.Clear();
    bool asked = false;
    // An empty path stands for a cancelled choice. The asked flag shows that the choice was really
    // reached, so the false result comes from the cancel and not from a failed check.
    EXPECT_FALSE(session.SaveAs(TwoPredictorEntries(), {}, [&] {
        asked = true;
        return fs::path();
    }));
    EXPECT_TRUE(asked);
    // Tells the two refusals apart: after a failed check SaveFault names the cell, after a cancel
    // it is None, and the fault of the earlier attempt is gone.
    EXPECT_EQ(session.SaveFault().Field, EntryField::None);
    EXPECT_EQ(session.OpenFile(), control);
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(SessionFilesTest, AWorksheetWithoutCorrelationsIsSavedOnlyWhenConfirmed) {
    WorksheetSession session(dataFile, messages);
    session.Load();
    const fs::path target = folder / "typed.txt";

    // The recorder's reply to the question that SaveAs asks when no matrix was loaded or entered.
    // Answering no must leave both the disk and the open file name as they were.
    messages.answers = {false};
    EXPECT_FALSE(session.SaveAs(TwoPredictorEntries(), {}, To(target)));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(
        messages.entries,
        (std::vector<RecordingMessages::Entry>{{Kind::Confirmation, kSaveWithoutMatrixQuestion}}));
    EXPECT_TRUE(session.OpenFile().empty());

    messages.answers = {true};
    // Once confirmed, the identity matrix is written in place of the correlations: 1.000, then
    // 0.000 and 1.000, then 0.000, 0.000 and 1.000.
    ASSERT_TRUE(session.SaveAs(TwoPredictorEntries(), {}, To(target)));
    EXPECT_EQ(ReadFile(target),
              "2\r\n40\r\nMemory\r\n50\r\n10\r\n31\r\nAge\r\n45\r\n16\r\n62\r\n"
              "Education\r\n13.5\r\n3\r\n\r\n"
              "1.000\r\n0.000\r\n1.000\r\n0.000\r\n0.000\r\n1.000\r\n");
    EXPECT_EQ(session.OpenFile(), target);
    EXPECT_FALSE(session.Modified(TwoPredictorEntries()));
}

TEST_F(SessionFilesTest, AfterARunTheAcceptedMatrixIsSavedAsTheFormShowedIt) {
    WorksheetSession session(dataFile, messages);
    // No file is opened in this test, so the accepted matrix is the sole source of the triangle.
    // The check sees Education's score as 16, but the save below is given it empty, as
    // kTwoPredictors has it.
    ASSERT_TRUE(session.CheckEntries(RunnableEntries(), {}));
    DoubleMatrix accepted = DoubleMatrix::Identity();
    accepted(1, 2) = accepted(2, 1) = 0.3;
    accepted(1, 3) = accepted(3, 1) = -0.25;
    accepted(2, 3) = accepted(3, 2) = 0.125;
    session.AcceptMatrix(accepted);
    const fs::path target = folder / "after-run.txt";
    ASSERT_TRUE(session.SaveAs(TwoPredictorEntries(), {}, To(target)));
    EXPECT_EQ(ReadFile(target), kTwoPredictors);
    // With a matrix accepted, SaveAs does not ask the question about saving without correlations.
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(SessionFilesTest, NewForgetsTheFileAndTheMatrix) {
    WorksheetSession session(dataFile, messages);
    ASSERT_TRUE(session.Open(control).has_value());
    // New resets the session and returns the entries for the page to show; the caller has to put
    // them there.
    const WorksheetEntries fresh = session.New();
    EXPECT_TRUE(session.OpenFile().empty());
    EXPECT_FALSE(session.DataLoaded());
    EXPECT_FALSE(session.MatrixEntered());
    // The control file has 0.3 here, so 0.0 shows that its matrix is gone. The shown and the
    // stored matrix are checked separately because both must be reset.
    EXPECT_EQ(session.MatrixToShow()(1, 2), 0.0);
    EXPECT_EQ(session.StoredMatrix()(1, 2), 0.0);
    EXPECT_TRUE(fresh.PredictorCountText.empty());
    EXPECT_EQ(fresh.Grid[0].Name, "Criterion");
    // With no file open there is nothing to differ from, so even entries unlike the fresh ones do
    // not count as changed.
    EXPECT_FALSE(session.Modified(TwoPredictorEntries()));
    // The control file itself is untouched.
    EXPECT_EQ(ReadFile(control), kTwoPredictors);
}

}  // namespace
