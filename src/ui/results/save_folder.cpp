/*
 * Works out where a save should go: proposal combines the last name with the remembered folder,
 * choose runs the dialog and settles the suffix.
 */
#include "save_folder.h"

#include <QDir>
#include <QFileInfo>

#include "user_messages.h"

QString SaveFolder::proposal(const QString& lastName) const {
    // With a remembered folder docs, results.txt becomes docs/results.txt; a full path stays
    // unchanged.
    if (QFileInfo(lastName).isAbsolute() || m_folder.isEmpty()) return lastName;
    return QDir(m_folder).filePath(lastName);
}

QString SaveFolder::choose(const FormHelpers::PathChooser& chooser, QWidget* parent,
                           const QString& lastName, const QString& suffix) {
    const QString path = chooser(parent, proposal(lastName));
    // Whatever follows the last dot counts as a suffix, so run.v2 is returned as typed.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    // The dialog asked about the name as typed; the name with its suffix
    // may be another file.
    const QString named = path + QLatin1Char('.') + suffix;
    if (QFileInfo::exists(named) &&
        !m_messages.AskConfirmation(
            QStringLiteral("The file %1 already exists.\rDo you want to replace it?")
                .arg(QDir::toNativeSeparators(named))
                .toStdString()))
        return {};
    return named;
}

void SaveFolder::remember(const QString& path) {
    m_folder = QFileInfo(path).absolutePath();
}
