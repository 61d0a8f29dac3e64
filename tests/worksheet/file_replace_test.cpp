// The all-or-nothing replacement of a file's content: what lands on disk,
// the permission policy, and that every failure leaves the old file and
// no temporary file behind.

#include "file_replace.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "test_files.h"

namespace fs = std::filesystem;

namespace {

class FileReplaceTest : public ::testing::Test {
protected:
    // Every name in the folder.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(folder))
            names.push_back(item.path().filename().string());
        return names;
    }
    static unsigned Mode(const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    }

    TemporaryFolder temporary;
    fs::path folder = temporary.Path();
    fs::path file = folder / "out.csv";
};

TEST_F(FileReplaceTest, WritesAndReplacesWithoutLeavingTemporaryFiles) {
    for (const std::string& content : {std::string("first\n"), std::string(1 << 20, 'x'),
                                       std::string(), std::string("\0\r\n", 3)}) {
        const FileReplaceResult result = ReplaceFileContents(file, content);
        EXPECT_TRUE(result.Done) << result.Reason;
        EXPECT_EQ(result.Reason, "");
        EXPECT_EQ(ReadFile(file), content);
        EXPECT_EQ(Names(), std::vector<std::string>{"out.csv"});
    }
}

TEST_F(FileReplaceTest, ANewFileGetsOrdinaryPermissionsWithoutChangingTheUmask) {
    struct Case {
        mode_t umask;
        unsigned mode;  // 0666 less the umask
    } cases[] = {{022, 0644}, {077, 0600}, {002, 0664}};
    for (const Case& c : cases) {
        fs::remove(file);
        const mode_t old = ::umask(c.umask);
        const FileReplaceResult result = ReplaceFileContents(file, "x");
        const mode_t during = ::umask(old);
        ASSERT_TRUE(result.Done) << result.Reason;
        EXPECT_EQ(Mode(file), c.mode) << std::oct << c.umask;
        EXPECT_EQ(during, c.umask) << "the umask was changed";
    }
}

TEST_F(FileReplaceTest, AReplacedFileKeepsItsPermissions) {
    for (const unsigned mode : {0600u, 0640u, 0604u}) {
        WriteFile(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        const FileReplaceResult result = ReplaceFileContents(file, "new");
        ASSERT_TRUE(result.Done) << result.Reason;
        EXPECT_EQ(ReadFile(file), "new");
        EXPECT_EQ(Mode(file), mode) << std::oct << mode;
    }
}

TEST_F(FileReplaceTest, RefusedTargetsNameTheReasonAndChangeNothing) {
    fs::create_directory(folder / "taken");
    WriteFile(folder / "taken" / "inside.txt", "old");
    WriteFile(file, "previous results\n");
    struct Case {
        fs::path path;
        const char* reason;
    } cases[] = {
        {folder / "missing" / "out.csv", "No such file or directory"},
        {folder / "taken", "Is a directory"},
        {folder / "taken/", "Is a directory"},
        {file / "inner.csv", "Not a directory"},
    };
    for (const Case& c : cases) {
        const FileReplaceResult result = ReplaceFileContents(c.path, "x");
        EXPECT_FALSE(result.Done) << c.path;
        EXPECT_EQ(result.Reason, c.reason) << c.path;
    }
    EXPECT_EQ(ReadFile(folder / "taken" / "inside.txt"), "old");
    EXPECT_EQ(ReadFile(file), "previous results\n");
    EXPECT_EQ(Names().size(), 2u);
}

TEST_F(FileReplaceTest, AFileOrFolderThatMayNotBeWrittenIsLeftAlone) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file and folder";
    WriteFile(file, "old");
    fs::permissions(file, fs::perms::owner_read);
    FileReplaceResult result = ReplaceFileContents(file, "new");
    EXPECT_FALSE(result.Done);
    EXPECT_EQ(result.Reason, "Permission denied");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(file), "old");

    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    result = ReplaceFileContents(file, "new");
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_FALSE(result.Done);
    EXPECT_EQ(result.Reason, "Permission denied");
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"out.csv"});
}

TEST_F(FileReplaceTest, AWriteThatFailsHalfWayKeepsTheOldFile) {
    // A file size limit makes the write fail after the first kilobyte, as a
    // full disk would; the limit binds root as well.
    WriteFile(file, "the old content\n");
    std::signal(SIGXFSZ, SIG_IGN);  // report EFBIG instead of ending the process
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileReplaceResult result = ReplaceFileContents(file, std::string(1 << 16, 'y'));
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(result.Done);
    EXPECT_EQ(result.Reason, "File too large");
    EXPECT_EQ(ReadFile(file), "the old content\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"out.csv"});
}

}  // namespace
