// Input files read whole: regular files only, and every other kind of path
// refused before it is opened (a named pipe would wait for a writer).

#include "file_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "test_files.h"

namespace {

using Outcome = FileText::Outcome;

TEST(FileText, RegularFileIsReadWholeByteForByte) {
    TemporaryFolder folder;
    std::string bytes(200000, 'a');  // longer than one read
    bytes += std::string("\0\x1a\r\n\xE4", 5);
    WriteFile(folder / "data.txt", bytes);
    const FileText file = ReadFileText(folder / "data.txt");
    EXPECT_EQ(file.Result, Outcome::Read);
    EXPECT_EQ(file.Text, bytes);
    EXPECT_EQ(file.Reason, "");
}

TEST(FileText, OtherKindsArePassedOverOrRefusedWithTheirReason) {
    TemporaryFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    struct Case {
        std::string path;
        Outcome result;
        std::string reason;
    } cases[] = {
        {folder / "missing.txt", Outcome::NotFound, ""},
        {folder.Path().string(), Outcome::Refused, "Is a directory"},
        {folder / "pipe", Outcome::Refused, "it is a named pipe (FIFO), not a regular file"},
        {"/dev/null", Outcome::Refused, "it is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        const FileText file = ReadFileText(c.path);
        EXPECT_EQ(file.Result, c.result) << c.path;
        EXPECT_EQ(file.Reason, c.reason) << c.path;
        EXPECT_EQ(file.Text, "") << c.path;
    }
}

// The size is looked at before anything is read: a sparse file of 1 GiB
// is refused at once, naming its size and the limit; a file of exactly
// the limit is read.
TEST(FileText, FilesLargerThanTheLimitAreRefusedNamingSizeAndLimit) {
    TemporaryFolder folder;
    struct Case {
        std::uintmax_t size;
        std::uintmax_t limit;
        const char* reason;  // empty: read
    } cases[] = {
        {std::uintmax_t{1} << 30, kLargestDataFile,
         "it is 1 GiB (1073741824 bytes), more than the 1 MiB such a file can be"},
        {kLargestDataFile + 1, kLargestDataFile,
         "it is 1.0 MiB (1048577 bytes), more than the 1 MiB such a file can be"},
        {kLargestDataFile, kLargestDataFile, ""},
        {3000, 2048, "it is 2.9 KiB (3000 bytes), more than the 2 KiB such a file can be"},
        {20, 10, "it is 20 bytes, more than the 10 bytes such a file can be"},
    };
    for (const Case& c : cases) {
        const std::string path = folder / "big.txt";
        WriteFile(path, "");
        std::filesystem::resize_file(path, c.size);
        const FileText file = ReadFileText(path, c.limit);
        EXPECT_EQ(file.Reason, c.reason) << c.size;
        EXPECT_EQ(file.Result, *c.reason ? Outcome::Refused : Outcome::Read) << c.size;
        EXPECT_EQ(file.Text.size(), *c.reason ? 0 : c.size) << c.size;
    }
}

}  // namespace
