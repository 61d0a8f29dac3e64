#pragma once

#include <QString>

class QMenuBar;
class QWidget;

// The program's help: a short window that explains the worksheet's fields,
// the matrix form, one- against two-sided limits and how to read the
// report, and the About box with the version and the citation.
namespace DesktopHelp {

// Adds the "Help" menu, with "Help" (F1) and "About Vornex", to a form's
// menu bar; the form is the parent of what they open.
void addHelpMenu(QMenuBar* menuBar, QWidget* form);

// Shows the help window, raising it when it is open already.
void showHelp(QWidget* parent);

// The About box, modal over parent.
void showAbout(QWidget* parent);

// The help text (HTML) and the About box's text (plain).
QString helpText();
QString aboutText();

}  // namespace DesktopHelp
