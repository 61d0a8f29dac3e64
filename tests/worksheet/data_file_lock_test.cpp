// Two desktop programs on one data folder: the lock file beside the data
// file is held by the first; the second finds it held and its sessions
// leave the data files alone (runs and Clear Data go on); a killed holder
// leaves no lock behind.

#include "data_file_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "equation_session.h"
#include "paused_child.h"
#include "recording_messages.h"
#include "test_files.h"
#include "worksheet_session.h"

namespace fs = std::filesystem;

namespace {

const std::string kSavedFile =
    "1\r\n20\r\nCriterion\r\n100\r\n15\r\n85\r\nPredictor 1\r\n50\r\n10\r\n60\r\n"
    "1.000\r\n0.500\r\n1.000\r\n";

TEST(DataFileLock, TheFirstHoldsItTheSecondIsToldAndItGoesWithTheFirst) {
    TemporaryFolder folder;
    const fs::path data = folder.Path() / "Vornex.txt";
    const fs::path lockFile = folder.Path() / ".Vornex.txt.lock";
    {
        const DataFileLock first(data);
        EXPECT_TRUE(first.Held());
        EXPECT_EQ(first.LockFile(), lockFile);
        EXPECT_TRUE(fs::exists(lockFile));
        const DataFileLock second(data);
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_EQ(second.SharedMessage(),
                  "Another Vornex program is already using the data folder \"" +
                      folder.Path().string() +
                      "\" (it holds the lock file \".Vornex.txt.lock\").\rThis program will not "
                      "write or delete the saved data files there, so that the other program's "
                      "summary statistics are kept. You can still run analyses, and save your "
                      "entries under a name of your own with File > Save As.");
        // Another data folder is another lock.
        fs::create_directory(folder.Path() / "other");
        EXPECT_TRUE(DataFileLock(folder.Path() / "other" / "Vornex.txt").Held());
    }
    // Given up: the file is gone and the next program takes the lock.
    EXPECT_FALSE(fs::exists(lockFile));
    EXPECT_TRUE(DataFileLock(data).Held());
    // A folder where no lock can be made holds nobody out.
    EXPECT_TRUE(DataFileLock(folder.Path() / "missing" / "Vornex.txt").Held());
}

// The lock ends with its process, however it ends: a program killed with
// SIGKILL leaves its lock file, which the next program simply takes.
TEST(DataFileLock, AKilledHolderLeavesNoLockThatHoldsTheNextOneOut) {
    TemporaryFolder folder;
    const fs::path data = folder.Path() / "Vornex.txt";
    const PausedChild child = StartPausedChild([&] {
        // Held until the child is killed.
        const auto* held = new DataFileLock(data);
        return held->Held();
    });
    ASSERT_GT(child.Pid, 0);
    EXPECT_TRUE(child.StepDone);
    EXPECT_TRUE(DataFileLock(data).HeldElsewhere());
    KillPausedChild(child);
    const DataFileLock next(data);
    EXPECT_TRUE(next.Held());
}

// The second program's sessions read the data files but neither write
// nor delete them; its runs and Clear Data report no fault.
TEST(DataFileLock, SharedSessionsLeaveTheDataFilesAlone) {
    TemporaryFolder folder;
    const fs::path data = folder.Path() / "Vornex.txt";
    const fs::path equationData = folder.Path() / "Vornex-equation.txt";
    WriteFile(data, kSavedFile);
    WriteFile(equationData, "the first program's equation");
    RecordingMessages messages;

    WorksheetSession session(data, messages);
    session.SetDataFileShared(true);
    EXPECT_TRUE(session.DataFileShared());
    const SummaryFileLoad load = session.Load();
    ASSERT_TRUE(load.DataLoaded);
    WorksheetEntries entries = load.Entries;
    entries.SampleSizeText = "40";
    ASSERT_TRUE(session.CheckEntries(entries, {}));
    session.AcceptMatrix(session.MatrixToShow());
    EXPECT_TRUE(session.Save(entries));
    EXPECT_FALSE(session.Analyse(IntervalKind::TwoSided, {}).Outcome.NotPositiveDefinite);
    EXPECT_TRUE(session.Clear());
    EXPECT_EQ(ReadFile(data), kSavedFile);

    EquationSession equation(equationData, messages);
    equation.SetDataFileShared(true);
    EXPECT_TRUE(equation.Clear());
    EXPECT_EQ(ReadFile(equationData), "the first program's equation");
    EXPECT_TRUE(messages.entries.empty()) << messages.Texts().front();

    // Not shared, the same session writes as before.
    session.SetDataFileShared(false);
    EXPECT_TRUE(session.Save(entries));
    EXPECT_NE(ReadFile(data), kSavedFile);
}

}  // namespace
