/*
 * Chooses between the executable's folder and the per-user data folder for a data file; the
 * application object must exist before the first call, as both folders are derived from it.
 */
#include "data_file_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace DataFileLocation {

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

QString chooseDataFilePath(const QString& programFolder, const QString& fallbackFolder,
                           const QString& fileName) {
    const QFileInfo folder(programFolder);
    // QDir reads an empty path as the current directory, so an empty programFolder has to go to
    // the fallback.
    if (!programFolder.isEmpty() && folder.isDir() && folder.isWritable())
        return QDir(programFolder).filePath(fileName);
    QDir().mkpath(fallbackFolder);
    return QDir(fallbackFolder).filePath(fileName);
}

QString dataFilePath(const QString& fileName) {
    return chooseDataFilePath(
        ProgramFolder(), QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation),
        fileName);
}

}  // namespace DataFileLocation
