#pragma once

#include <QString>
#include <QWidget>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;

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

}  // namespace FormHelpers

#include <filesystem>
#include <functional>

class UserMessages;

namespace FormHelpers {

// The general error handler at a slot's edge: runs command and shows the
// text of any error it raises in an error box. Returns false when an
// error was caught.
bool runGuarded(UserMessages& messages, const std::function<void()>& command);

// The save dialog of the reports and profiles: a named file type (and all
// files), the default suffix added to a name typed without one, a question
// before an existing file is replaced. It opens where the proposed path
// lies. Empty when cancelled.
QString runSaveDialog(QWidget* parent, const QString& title, const QString& filter,
                      const QString& suffix, const QString& proposed);

// A file name from a dialog as the core's file routines take it, in the
// file system's own encoding.
std::filesystem::path toFilePath(const QString& path);
// The other way round, for showing a path the core holds.
QString fromFilePath(const std::filesystem::path& path);

}  // namespace FormHelpers
