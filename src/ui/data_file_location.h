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

// The path for this run: the program's folder, or the application's local
// data folder (QStandardPaths::AppLocalDataLocation).
QString dataFilePath(const QString& fileName);

}  // namespace DataFileLocation
