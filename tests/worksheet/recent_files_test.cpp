// The list behind Open Recent: newest first, no repeats, at most eight.

#include "recent_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(RecentFilesTest, AFileIsTakenOutOfTheList) {
    EXPECT_EQ(WithoutRecentFile({"/a", "/b", "/c"}, "/b"), (List{"/a", "/c"}));
    EXPECT_EQ(WithoutRecentFile({"/a"}, "/z"), (List{"/a"}));
}

}  // namespace
