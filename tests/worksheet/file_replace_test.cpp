// The all-or-nothing replacement of a file's content: what lands on disk,
// the permission policy, and that every failure leaves the old file and
// no temporary file behind.

#include "file_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "paused_child.h"
#include "test_files.h"
#include "unprivileged_child.h"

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

// Whether the folder's file system makes files without a name; where it
// does not, the new file is visible beside the target while it is written.
bool MakesUnnamedFiles(const fs::path& folder) {
#ifdef O_TMPFILE
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
#else
    static_cast<void>(folder);
    return false;
#endif
}

// A process id that no process has now: a child's, once it has ended.
pid_t EndedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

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
    // Root may write any file and folder: the refusals are an ordinary
    // user's (a child that gives up root when the tests run as root).
    WriteFile(file, "old");
    if (RunsAsNobody()) {
        ASSERT_EQ(::chown(folder.c_str(), kNobodyId, kNobodyId), 0);
        ASSERT_EQ(::chown(file.c_str(), kNobodyId, kNobodyId), 0);
    }
    const UnprivilegedRun run = RunUnprivileged([&](std::string& reasons) {
        fs::permissions(file, fs::perms::owner_read);
        FileReplaceResult result = ReplaceFileContents(file, "new");
        reasons = result.Reason + "|";
        int replaced = result.Done ? 1 : 0;
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        result = ReplaceFileContents(file, "new");
        fs::permissions(folder, fs::perms::owner_all);
        reasons += result.Reason;
        if (result.Done) replaced += 2;
        return replaced;
    });
    if (!run.Ran) GTEST_SKIP() << "cannot run as an ordinary user: " << run.Text;
    EXPECT_EQ(run.Code, 0)
        << "1: the read-only file, 2: the file in the read-only folder was replaced";
    EXPECT_EQ(run.Text, "Permission denied|Permission denied");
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

TEST_F(FileReplaceTest, RootMayReplaceAReadOnlyFileAndKeepsItsOwnerAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
    for (const unsigned mode : {0444u, 0600u, 0640u}) {
        WriteFile(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ASSERT_EQ(::chown(file.c_str(), kNobodyId, kNobodyId), 0);
        const FileReplaceResult result = ReplaceFileContents(file, "new");
        ASSERT_TRUE(result.Done) << result.Reason;
        EXPECT_EQ(ReadFile(file), "new");
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(info.st_uid, kNobodyId);
        EXPECT_EQ(info.st_gid, kNobodyId);
    }
}

TEST_F(FileReplaceTest, ASymbolicLinkStaysAndTheFileItNamesIsReplaced) {
    const fs::path link = folder / "link.csv";
    WriteFile(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    fs::create_symlink("out.csv", link);
    const FileReplaceResult result = ReplaceFileContents(link, "new");
    ASSERT_TRUE(result.Done) << result.Reason;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(Mode(file), 0600u);

    // A link that names nothing is not written through (nor replaced).
    const fs::path dangling = folder / "dangling.csv";
    fs::create_symlink("nowhere.csv", dangling);
    const FileReplaceResult refused = ReplaceFileContents(dangling, "x");
    EXPECT_FALSE(refused.Done);
    EXPECT_EQ(refused.Reason, "No such file or directory");
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_FALSE(fs::exists(folder / "nowhere.csv"));
}

// The desktop program's files: a named pipe or a device is refused at
// once, without being opened (opening a pipe would wait for a reader for
// good), and stays as it was. Run by ctest under its timeout.
TEST_F(FileReplaceTest, ANamedPipeOrDeviceIsRefusedAtOnceByDefault) {
    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink(pipe, folder / "link");
    struct Case {
        fs::path path;
        const char* reason;
    } cases[] = {{pipe, "it is a named pipe (FIFO), not a regular file"},
                 {folder / "link", "it is a named pipe (FIFO), not a regular file"},
                 {"/dev/null", "it is a device, not a regular file"}};
    for (const Case& c : cases) {
        const FileReplaceResult result = ReplaceFileContents(c.path, "results\n");
        EXPECT_FALSE(result.Done) << c.path;
        EXPECT_EQ(result.Reason, c.reason) << c.path;
        FileReplacement pieces(c.path);
        EXPECT_EQ(pieces.Reason(), c.reason) << c.path;
        EXPECT_FALSE(pieces.Write("x"));
    }
    struct stat info {};
    ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(Names().size(), 2u);
}

// A process killed while it writes leaves the target as it was and no
// new file beside it: unnamed files vanish with the process, and named
// ones are cleared at the next write of the target.
TEST_F(FileReplaceTest, AProcessKilledWhileWritingLeavesNoTemporaryFile) {
    WriteFile(file, "old");
    const PausedChild child = StartPausedChild([&] {
        // Still being written when the child is killed.
        auto* replacement = new FileReplacement(file);
        return replacement->Write(std::string(1 << 20, 'n'));
    });
    ASSERT_GT(child.Pid, 0);
    EXPECT_TRUE(child.StepDone);
    const std::size_t whileWriting = Names().size();
    KillPausedChild(child);
    EXPECT_EQ(ReadFile(file), "old");
    if (MakesUnnamedFiles(folder)) {
        EXPECT_EQ(whileWriting, 1u);
        EXPECT_EQ(Names(), std::vector<std::string>{"out.csv"});
    } else {
        EXPECT_EQ(whileWriting, 2u);
    }
    // Whatever was left is gone after the next write.
    ASSERT_TRUE(ReplaceFileContents(file, "new").Done);
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(Names(), std::vector<std::string>{"out.csv"});
}

// The temporaries cleared are this program's own, of this target, left
// by a process that has ended; nothing else in the folder is touched.
TEST_F(FileReplaceTest, StaleTemporariesOfTheTargetAreClearedAndNothingElse) {
    const std::string dead = std::to_string(EndedProcessId());
    const std::string alive = std::to_string(::getppid());
    const std::vector<std::string> stale = {".out.csv.tmp-" + dead + "-0",
                                            ".out.csv.tmp-" + dead + "-17"};
    const std::vector<std::string> kept = {
        ".out.csv.tmp-" + alive + "-0",   // its writer may be at work
        ".other.csv.tmp-" + dead + "-0",  // another target's
        ".out.csv.tmp-" + dead,           // not a name this program makes
        ".out.csv.tmp-x" + dead + "-0",  "out.csv.tmp-" + dead + "-0", "notes.txt"};
    for (const std::string& name : stale) WriteFile(folder / name, "left");
    for (const std::string& name : kept) WriteFile(folder / name, "mine");
    ASSERT_TRUE(ReplaceFileContents(file, "new").Done);
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(ReadFile(folder / name), "mine") << name;
    EXPECT_EQ(ReadFile(file), "new");
}

TEST_F(FileReplaceTest, ANamedPipeIsWrittenAndNotReplacedWhenAsked) {
    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string content(200000, 'p');  // more than a pipe's buffer
    std::string received;
    std::thread reader([&] { received = ReadFile(pipe); });
    const FileReplaceResult result =
        ReplaceFileContents(pipe, content, SpecialTarget::WriteDirectly);
    reader.join();
    EXPECT_TRUE(result.Done) << result.Reason;
    EXPECT_EQ(received, content);
    struct stat info {};
    ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(Names(), std::vector<std::string>{"pipe"});
}

TEST_F(FileReplaceTest, ADeviceIsWrittenAndNotReplacedWhenAsked) {
    // A copy of /dev/null in the test's folder, where root may make one.
    const fs::path device = folder / "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    const FileReplaceResult result =
        ReplaceFileContents(device, "results\n", SpecialTarget::WriteDirectly);
    EXPECT_TRUE(result.Done) << result.Reason;
    struct stat info {};
    ASSERT_EQ(::lstat(device.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(Names(), std::vector<std::string>{"null"});
}

TEST_F(FileReplaceTest, AReplacementWrittenInPiecesTakesEffectOnlyWhenCommitted) {
    WriteFile(file, "old");
    {
        FileReplacement replacement(file);
        ASSERT_EQ(replacement.Reason(), "");
        EXPECT_TRUE(replacement.Write("first "));
        EXPECT_TRUE(replacement.Write("second"));
        EXPECT_EQ(ReadFile(file), "old");
        // The new file beside it, unless it has no name yet.
        EXPECT_EQ(Names().size(), MakesUnnamedFiles(folder) ? 1u : 2u);
    }  // abandoned
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"out.csv"});

    FileReplacement replacement(file);
    EXPECT_TRUE(replacement.Write("first "));
    EXPECT_TRUE(replacement.Write("second"));
    const FileReplaceResult result = replacement.Commit();
    EXPECT_TRUE(result.Done) << result.Reason;
    EXPECT_EQ(ReadFile(file), "first second");
    EXPECT_EQ(Names(), std::vector<std::string>{"out.csv"});

    // A target that is refused refuses every piece.
    FileReplacement refused(folder);
    EXPECT_EQ(refused.Reason(), "Is a directory");
    EXPECT_FALSE(refused.Write("x"));
    EXPECT_FALSE(refused.Commit().Done);
}

}  // namespace
