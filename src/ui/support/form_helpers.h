#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <functional>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class UserMessages;

// Small helpers the forms share for placing their controls at the fixed
// pixel positions of their designs.
namespace FormHelpers {

// Moves a top-level window so that it stands in the middle of its screen.
void centreOnScreen(QWidget* window);

// Lets the window's style draw the focus of whichever control has it, also
// when the focus was set by the program or the mouse rather than by Tab.
void drawFocusAlways(QWidget* window);

// A panel: a frame with a raised (or lowered) bevel at the given place.
QFrame* makePanel(QWidget* parent, const QRect& geometry, bool lowered = false,
                  const QString& name = {});

// A label with the given caption at the given place.
QLabel* makeLabel(QWidget* parent, const QString& caption, const QRect& geometry,
                  const QString& name = {});

// The interval choice of both worksheet pages: the group box "95% credible
// limit required..." at its design place with the radio buttons Two-sided,
// One-sided lower and One-sided upper (ids 0 to 2, named nameItem0 to
// nameItem2) in buttons.
QGroupBox* makeIntervalChoice(QWidget* parent, const QString& name, QButtonGroup*& buttons);

// The general error handler at a slot's edge: runs command and shows the
// text of any error it raises in an error box. Returns false when an
// error was caught.
bool runGuarded(UserMessages& messages, const std::function<void()>& command);

// A file dialog of the program: its title, its named file types (all
// files are offered last), the default suffix added to a name typed
// without one, and whether it saves (with a question before an existing
// file is replaced) or opens.
struct FileDialogKind {
    QString Title;
    QStringList Filters;
    QString Suffix;
    bool Save = true;
};

// Runs the dialog of kind. A save dialog opens where the path start lies,
// with its name proposed; an open dialog opens in the folder start. The
// chosen path, or empty when cancelled.
QString runFileDialog(QWidget* parent, const FileDialogKind& kind, const QString& start);

// Chooses a file (to open from the folder start, or to save under a name,
// start proposing one); an empty result cancels. The windows run a file
// dialog by default; tests put in their own.
using PathChooser = std::function<QString(QWidget* parent, const QString& start)>;
// The chooser that runs the dialog of kind.
PathChooser fileDialogChooser(FileDialogKind kind);

// A file name from a dialog as the core's file routines take it, in the
// file system's own encoding.
std::filesystem::path toFilePath(const QString& path);
// The other way round, for showing a path the core holds.
QString fromFilePath(const std::filesystem::path& path);

}  // namespace FormHelpers
