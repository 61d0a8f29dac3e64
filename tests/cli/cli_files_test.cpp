// The cases command's files as processes see them: a table far larger
// than memory allows is read in pieces (the program's peak memory stays
// flat), and a run killed while it writes --output leaves the earlier
// file as it was and no temporary file beside it.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cli_test_support.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Starts vornex-cli with args, standard input, output and error on
// /dev/null; returns its process id.
pid_t StartCli(const std::vector<std::string>& args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> strings{CliPath()};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, CliPath().c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// A case table of rows good rows of the example, each followed by
// padding empty lines (no records), so that the file is large while the
// analysis stays short.
void WriteTable(const fs::path& path, int rows, std::size_t padding) {
    std::ofstream out(path, std::ios::binary);
    out << "id,Memory,Age,Education,Vocabulary\n";
    const std::string blank(padding, '\n');
    for (int r = 1; r <= rows; ++r) out << "R" << r << ",31,62,16,55\n" << blank;
}

// Every name in the folder.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Whether the process has a file of the folder open other than the given
// ones (its new output file, named or not).
bool WritesInto(pid_t pid, const fs::path& folder, const std::vector<fs::path>& inputs) {
    std::error_code error;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const fs::path target = fs::read_symlink(fd.path(), error);
        if (error || target.parent_path() != folder) continue;
        bool input = false;
        for (const fs::path& in : inputs) input = input || target == in;
        if (!input) return true;
    }
    return false;
}

// Tables of 80 MB are analysed within 64 MB of peak memory: they are never
// held whole. Many rows (4000, each with 20000 empty lines after it: reading
// the table whole, as before, took more than the table itself); one line
// of 80 MB (an id that size was held, then written out); a quote never
// closed, which makes the rest of the table one field. The line past its
// bound is refused, the rows around it analysed.
TEST(CliFiles, LargeTablesAreAnalysedInFlatMemory) {
    struct Case {
        const char* name;
        std::function<void(std::ofstream&)> write;
        int exitCode;
        std::size_t outputLines;
    } cases[] = {
        {"many rows",
         [](std::ofstream& out) {
             const std::string blank(20000, '\n');
             for (int r = 1; r <= 4000; ++r) out << "R" << r << ",31,62,16,55\n" << blank;
         },
         0, 4001},
        {"one long line",
         [](std::ofstream& out) {
             // Written in pieces: the peak memory of this process, shared
             // by the child until its exec, counts in the child's.
             out << "R1,31,62,16,55\nR2";
             const std::string piece(std::size_t{1} << 20, '2');
             for (int i = 0; i < 80; ++i) out << piece;
             out << ",31,62,16,55\nR3,31,62,16,55\n";
         },
         1, 3},
        {"unclosed quote",
         [](std::ofstream& out) {
             out << "R1,31,62,16,55\n\"R2,31,62,16,55\n";
             for (int r = 3; r <= 4000000; ++r) out << "R" << r << ",31,62,16,55\n";
         },
         1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        const fs::path table = folder.Path() / "large.csv";
        {
            std::ofstream out(table, std::ios::binary);
            out << "id,Memory,Age,Education,Vocabulary\n";
            c.write(out);
        }
        ASSERT_GT(fs::file_size(table), std::uintmax_t{64} << 20);
        const pid_t pid = StartCli({"cases", ExampleFile("memory.txt"), table.string(), "--threads",
                                    "2", "--output", (folder.Path() / "out.csv").string()});
        ASSERT_GT(pid, 0);
        int status = 0;
        rusage usage{};
        ASSERT_EQ(::wait4(pid, &status, 0, &usage), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
#if !defined(__SANITIZE_ADDRESS__)
        // ru_maxrss is in kilobytes on Linux. (AddressSanitizer holds freed
        // memory in its quarantine, up to 256 MB, so under it the peak says
        // nothing of the program's own use: the normal build checks it.)
        EXPECT_LT(usage.ru_maxrss, 64 * 1024) << "peak " << usage.ru_maxrss / 1024 << " MB";
#endif
        std::ifstream out(folder.Path() / "out.csv");
        std::size_t lines = 0;
        for (std::string line; std::getline(out, line);) ++lines;
        EXPECT_EQ(lines, c.outputLines);
    }
}

// Killed while it writes --output, the run leaves the earlier results
// file as it was and no temporary file; a run after it finds nothing to
// clear up either way.
TEST(CliFiles, ARunKilledWhileWritingItsOutputLeavesNoTemporaryFile) {
    TemporaryFolder folder;
    const fs::path table = folder.Path() / "cases.csv";
    const fs::path output = folder.Path() / "out.csv";
    WriteTable(table, 200000, 0);
    WriteFile(output, "earlier results\n");
    const pid_t pid =
        StartCli({"cases", ExampleFile("memory.txt"), table.string(), "--output", output.string()});
    ASSERT_GT(pid, 0);
    bool writing = false;
    for (int i = 0; i < 3000 && !writing; ++i) {
        writing = WritesInto(pid, folder.Path(), {table});
        if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(writing) << "the run never opened its output";
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";
    EXPECT_EQ(ReadFile(output), "earlier results\n");
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"cases.csv", "out.csv"}));

    WriteTable(table, 3, 0);
    const ProgramRun again =
        Cli({"cases", ExampleFile("memory.txt"), table.string(), "--output", output.string()});
    EXPECT_EQ(again.ExitCode, 0) << again.Err;
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"cases.csv", "out.csv"}));
}

}  // namespace
