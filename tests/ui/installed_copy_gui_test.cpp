// Which copies of the desktop program count as installed ones, and so keep
// their data file in the user's data folder even when their own folder may
// be written.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include "data_file_location.h"

namespace {

// The bin folder is never created, so the marker's path has to come from the folder's name alone.
// It must stay under the prefix although it lies outside bin, and be already cleaned: a path that
// still climbed out through "bin/.." would fail the last check.
TEST(InstalledCopyTest, TheMarkerIsTheDesktopEntryUnderTheSamePrefix) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QString bin = prefix.filePath("bin");
    const QString marker = DataFileLocation::installedCopyMarker(bin);
    EXPECT_TRUE(marker.startsWith(prefix.path() + "/")) << marker.toStdString();
    EXPECT_TRUE(marker.endsWith("/applications/vornex.desktop")) << marker.toStdString();
    EXPECT_FALSE(marker.contains("/../")) << marker.toStdString();
}

// The rows below fill this by position, so swapping the two bools would still compile.
struct Layout {
    const char* name;  // the test's name
    const char* what;
    const char* programFolder;  // relative to a temporary folder
    bool withMarker;            // the desktop entry installed beside it
    // The expected answer, which is not always withMarker: a macOS bundle counts as installed
    // without one.
    bool installed;
};

class InstalledCopyLayoutTest : public ::testing::TestWithParam<Layout> {};

TEST_P(InstalledCopyLayoutTest, IsRecognised) {
    const Layout& layout = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString program = root.filePath(layout.programFolder);
    ASSERT_TRUE(QDir().mkpath(program));
    if (layout.withMarker) {
        const QString marker = DataFileLocation::installedCopyMarker(program);
        // Opening a file for writing creates the file but not its folders, and the marker's folder
        // is not the program's.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(marker).path()));
        // Left empty, since its presence is enough; it closes at the end of this block, before the
        // check.
        QFile file(marker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(DataFileLocation::isInstalledCopy(program), layout.installed) << layout.what;
}

// The last two rows differ in the final MacOS folder: "Vornex.app/Contents" alone is not taken for
// a bundle.
INSTANTIATE_TEST_SUITE_P(
    Layouts, InstalledCopyLayoutTest,
    ::testing::Values(Layout{"Prefix", "installed under a prefix", "usr/bin", true, true},
                      Layout{"UserPrefix", "installed into the user's own folders",
                             "home/.local/bin", true, true},
                      Layout{"BuildFolder", "a build folder", "build/src/ui", false, false},
                      Layout{"UnpackedCopy", "an unpacked copy", "Downloads/vornex", false, false},
                      Layout{"MacBundle", "a macOS application bundle",
                             "Applications/Vornex.app/Contents/MacOS", false, true},
                      Layout{"NotABundle", "a folder merely named like a bundle",
                             "Vornex.app/Contents", false, false}),
    [](const ::testing::TestParamInfo<Layout>& param_info) {
        // GoogleTest accepts only letters, digits and underscores here, and no duplicates, so the
        // wordier text stays in what.
        return std::string(param_info.param.name);
    });

TEST(InstalledCopyTest, NoFolderIsNoInstalledCopy) {
    EXPECT_FALSE(DataFileLocation::isInstalledCopy(QString()));
}

}  // namespace
