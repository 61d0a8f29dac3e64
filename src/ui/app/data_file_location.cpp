/*
 * Settles the one path under which a data file is kept during this run. dataFilePath takes the
 * executable's folder, replaces it with an empty string when isInstalledCopy recognises an
 * installed copy, and passes it with the per-user data folder to chooseDataFilePath, which
 * decides. The empty string is thus the signal that only the fallback may be used. The application
 * object must exist and carry its name before the first call, because both folders are derived
 * from it.
 */
#include "data_file_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

#if defined(Q_OS_WIN) && QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
#include <QNtfsPermissionCheckGuard>
#elif defined(Q_OS_WIN)
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;
#endif

namespace {

#if defined(Q_OS_WIN) && QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
using NtfsPermissionChecks = QNtfsPermissionCheckGuard;
#elif defined(Q_OS_WIN)
// Turns Qt's checks of Windows access rights on for its lifetime.
struct NtfsPermissionChecks {
    // A count, not a flag: Qt checks access rights while it is above zero, so nested guards work
    // and the last one to go switches the checks off.
    NtfsPermissionChecks() { ++qt_ntfs_permission_lookup; }
    ~NtfsPermissionChecks() { --qt_ntfs_permission_lookup; }
    // A copy would count down in its destructor without ever having counted up.
    NtfsPermissionChecks(const NtfsPermissionChecks&) = delete;
    NtfsPermissionChecks& operator=(const NtfsPermissionChecks&) = delete;
};
#endif

}  // namespace

namespace DataFileLocation {

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

QString chooseDataFilePath(const QString& programFolder, const QString& fallbackFolder,
                           const QString& fileName) {
#ifdef Q_OS_WIN
    // On Windows Qt reads a folder's access rights only when asked to;
    // otherwise every folder, Program Files too, counts as writable.
    const NtfsPermissionChecks ntfsPermissions;
#endif
    const QFileInfo folder(programFolder);
    // QDir reads an empty path as the current directory, so an empty programFolder must be turned
    // away before the next line.
    if (!programFolder.isEmpty() && folder.isDir() && folder.isWritable())
        return QDir(programFolder).filePath(fileName);
    // mkpath creates missing parent folders too, and succeeds when the folder is already there.
    QDir().mkpath(fallbackFolder);
    return QDir(fallbackFolder).filePath(fileName);
}

QString installedCopyMarker(const QString& programFolder) {
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(VORNEX_INSTALLED_MARKER)));
}

bool isInstalledCopy(const QString& programFolder) {
    if (programFolder.isEmpty()) return false;
    // The bundle test looks at the text of the path alone; cleanPath first drops a trailing slash,
    // so "X.app/Contents/MacOS/" matches as well.
    return QFileInfo::exists(installedCopyMarker(programFolder)) ||
           QDir::cleanPath(programFolder).endsWith(QStringLiteral(".app/Contents/MacOS"));
}

QString dataFilePath(const QString& fileName) {
    const QString programFolder = ProgramFolder();
    return chooseDataFilePath(
        isInstalledCopy(programFolder) ? QString() : programFolder,
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation), fileName);
}

}  // namespace DataFileLocation
