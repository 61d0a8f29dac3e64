// Tests of the all-or-nothing writing of a result file.

#include "output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cli_test_support.h"

namespace {

TEST(WriteFileAtomically, WritesAndReplacesWithoutLeavingTemporaryFiles) {
    TemporaryFolder folder;
    const std::string path = folder / "out.csv";
    // The function's result is empty on success and holds the message on failure, so ASSERT_FALSE
    // here means that the file was written.
    ASSERT_FALSE(WriteFileAtomically(path, "first\n"));
    EXPECT_EQ(ReadFile(path), "first\n");
    // Each write replaces a file that already exists, first with a longer text (1 << 20 is
    // 1,048,576 bytes), then with an empty one, so leftover old content would show.
    ASSERT_FALSE(WriteFileAtomically(path, std::string(1 << 20, 'x')));
    EXPECT_EQ(ReadFile(path), std::string(1 << 20, 'x'));
    ASSERT_FALSE(WriteFileAtomically(path, ""));
    EXPECT_EQ(ReadFile(path), "");
    // The one entry is out.csv itself; a temporary file left by any of the three writes would
    // raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(WriteFileAtomically, GivesTheNewFileOrdinaryPermissions) {
    TemporaryFolder folder;
    // The umask belongs to the whole process, so it is put back before the first assertion that
    // could leave the test early.
    const mode_t old = ::umask(022);
    const auto problem = WriteFileAtomically(folder / "out.csv", "x");
    ::umask(old);
    ASSERT_FALSE(problem);
    struct stat info {};
    ASSERT_EQ(::stat((folder / "out.csv").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);  // 0666 less the umask, not mkstemp's 0600
}

TEST(WriteFileAtomically, FailureNamesThePathAndTheReasonAndChangesNothing) {
    TemporaryFolder folder;
    const std::string missing = folder / "no/out.csv";
    EXPECT_EQ(WriteFileAtomically(missing, "x"),
              "Cannot write " + missing + ": No such file or directory");

    // A folder in the way of the target: the rename fails, the temporary
    // file is removed again.
    std::filesystem::create_directory(folder / "taken");
    const auto problem = WriteFileAtomically(folder / "taken", "x");
    ASSERT_TRUE(problem);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // system's reason open.
    EXPECT_EQ(problem->rfind("Cannot write " + (folder / "taken") + ": ", 0), 0u) << *problem;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
