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

}  // namespace
