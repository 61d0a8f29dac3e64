// The list behind Open Recent: newest first, one entry per file (by its
// canonical path), at most eight, whatever the settings file holds.

#include "recent_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_files.h"

namespace {

using List = std::vector<std::string>;

TEST(RecentFilesTest, ANewFileGoesInFrontAndAnOldOneMovesThere) {
    EXPECT_EQ(WithRecentFile({}, "/a"), (List{"/a"}));
    EXPECT_EQ(WithRecentFile({"/a", "/b"}, "/c"), (List{"/c", "/a", "/b"}));
    EXPECT_EQ(WithRecentFile({"/a", "/b", "/c"}, "/b"), (List{"/b", "/a", "/c"}));
    // Repeats and empty entries kept by hand in the settings drop out.
    EXPECT_EQ(WithRecentFile({"/a", "", "/a", "/b"}, "/c"), (List{"/c", "/a", "/b"}));
    EXPECT_EQ(WithRecentFile({"/a"}, ""), (List{"/a"}));
}

TEST(RecentFilesTest, TheListKeepsTheEightNewest) {
    List list;
    for (int i = 1; i <= 10; ++i) list = WithRecentFile(list, "/f" + std::to_string(i));
    EXPECT_EQ(list, (List{"/f10", "/f9", "/f8", "/f7", "/f6", "/f5", "/f4", "/f3"}));
    EXPECT_EQ(kRecentFileLimit, 8u);
    EXPECT_EQ(WithRecentFile(list, "/f5").size(), 8u);
    EXPECT_EQ(WithRecentFile(list, "/f5")[0], "/f5");
    EXPECT_EQ(WithRecentFile({"/a", "/b", "/c"}, "/d", 2), (List{"/d", "/a"}));
}

// What the settings file holds, and what is shown of it: the rules apply
// to the list as read, not only as written.
TEST(RecentFilesTest, TheListShownFollowsTheRulesWhateverTheSettingsHold) {
    TemporaryFolder folder;
    const std::string a = folder / "a.txt";
    const std::string b = folder / "b.txt";
    WriteFile(a, "");
    WriteFile(b, "");
    std::filesystem::create_symlink(a, folder / "link.txt");
    std::filesystem::create_directory(folder.Path() / "sub");
    const std::string viaLink = folder / "link.txt";
    const std::string viaDots = (folder.Path() / "sub" / ".." / "a.txt").string();
    const std::string doubled = folder.Path().string() + "//b.txt";

    List twentyThousand;
    for (int i = 0; i < 20000; ++i) twentyThousand.push_back("/f" + std::to_string(i));
    struct Case {
        const char* what;
        List stored;
        List shown;
    } cases[] = {
        {"20,000 entries", twentyThousand,
         List(twentyThousand.begin(), twentyThousand.begin() + 8)},
        {"the same path twice", {a, b, a}, {a, b}},
        {"a link to a file listed", {a, viaLink, b}, {a, b}},
        {"a path through .. and a doubled separator", {viaDots, a, doubled, b}, {viaDots, doubled}},
        {"empty entries", {"", a, "", b}, {a, b}},
        {"repeats do not take places",
         {a, a, a, a, a, a, a, a, a, "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"},
         {a, "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RecentFilesShown(c.stored), c.shown) << c.what;

    // Saved or opened under another name of a listed file: one entry,
    // moved to the front under the new name.
    EXPECT_EQ(WithRecentFile({a, b}, viaLink), (List{viaLink, b}));
}

// A file that failed to open leaves the list under any of its names.
TEST(RecentFilesTest, AFileIsTakenOutOfTheList) {
    EXPECT_EQ(WithoutRecentFile({"/a", "/b", "/c"}, "/b"), (List{"/a", "/c"}));
    EXPECT_EQ(WithoutRecentFile({"/a"}, "/z"), (List{"/a"}));
    EXPECT_EQ(WithoutRecentFile({"/x/../a", "/b"}, "/a"), (List{"/b"}));
    TemporaryFolder folder;
    WriteFile(folder / "a.txt", "");
    std::filesystem::create_symlink(folder / "a.txt", folder / "link.txt");
    EXPECT_EQ(WithoutRecentFile({folder / "link.txt", "/b"}, folder / "a.txt"), (List{"/b"}));
}

}  // namespace
