#pragma once

#include <QKeySequence>
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class UndoActions;

// A window's Edit menu: Undo and Redo of the entries (UndoActions), then
// Cut, Copy, Paste and Select All, which act on the control that has the
// focus (a box, a grid cell, a matrix cell, the notes) as their keys do:
// each sends the control its standard key, so that a paste through the
// menu passes the same checks as Ctrl+V. The items are enabled for what
// the focused control can do when the menu opens.
class EditMenu : public QObject {
    Q_OBJECT

public:
    EditMenu(QWidget* window, QMenuBar* bar, UndoActions& undo);

    QMenu* menu() const { return m_menu; }
    // Enables the items for the focused control.
    void refresh();
    // Sends key to the focused control of window as the keyboard would.
    static void sendKey(QWidget* window, QKeySequence::StandardKey key);

private:
    QAction* addItem(const QString& text, const char* name, QKeySequence::StandardKey key);

    QWidget* m_window;
    UndoActions& m_undo;
    QMenu* m_menu;
    QAction* m_cut = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_selectAll = nullptr;
};
