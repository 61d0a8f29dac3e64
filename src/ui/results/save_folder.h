#pragma once

#include <QString>

#include "form_helpers.h"

class QWidget;
class UserMessages;

// The save dialogs' memory of the results' files: the folder of the last
// file saved from the results viewer or a profile window. Each kind of
// file keeps the name it was last saved under; the next save of that kind
// proposes it, and a bare name (before the first save of that kind) is
// proposed in the folder of the last save of any kind. A name typed
// without a suffix gets the kind's suffix, with a question before an
// existing file of that name is replaced.
class SaveFolder {
public:
    explicit SaveFolder(UserMessages& messages) : m_messages(messages) {}

    // The proposed path for a save whose kind was last saved as lastName
    // (a bare name before its first save).
    QString proposal(const QString& lastName) const;

    // Runs chooser on parent with the proposal for lastName and gives the
    // path to write, with suffix added to a name typed without one. Empty
    // when the user cancelled the dialog or declined to replace a file.
    QString choose(const FormHelpers::PathChooser& chooser, QWidget* parent,
                   const QString& lastName, const QString& suffix);

    // After a file was written at path: later proposals start in its folder.
    void remember(const QString& path);

    const QString& folder() const { return m_folder; }

private:
    UserMessages& m_messages;
    QString m_folder;
};
