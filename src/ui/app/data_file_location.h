#pragma once

#include <QString>

// Where the saved summary-statistics file lives. The program's own folder
// is used when the program may write there (a copy unpacked into the
// user's folder); otherwise (an installed copy under /usr or /opt) the
// user's application data folder. Reading at start, saving and Clear Data
// all use the one path that main() computes from these.
namespace DataFileLocation {

// The folder of the running executable.
QString ProgramFolder();

// programFolder/fileName when programFolder is an existing folder that may
// be written; otherwise fallbackFolder/fileName, creating fallbackFolder
// when it does not exist yet.
QString chooseDataFilePath(const QString& programFolder, const QString& fallbackFolder,
                           const QString& fileName);

// The file whose presence marks programFolder as an installed copy's
// folder: the desktop entry that installing puts in the data folder beside
// the program folder (PREFIX/bin and PREFIX/share/applications).
QString installedCopyMarker(const QString& programFolder);

// True for the folder of an installed copy: one with the marker above, or
// the program folder inside a macOS application bundle (writing there
// would break the bundle's signature).
bool isInstalledCopy(const QString& programFolder);

// The path for this run: the program's folder, or the application's local
// data folder (QStandardPaths::AppLocalDataLocation). An installed copy
// always uses the data folder, even when its own folder may be written
// (run by root, or installed into the user's own folders), so that no
// data file is left among the installed files.
QString dataFilePath(const QString& fileName);

}  // namespace DataFileLocation
