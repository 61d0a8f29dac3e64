#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class EntryHistory;
class QAction;
class QWidget;

// A window's Undo (Ctrl+Z) and Redo (Ctrl+Shift+Z, Ctrl+Y) over the entry
// histories of its forms: they act on the history whose form is showing
// (the worksheet's page that is up, the matrix form). The keys reach them
// from inside a box or a cell too, whose own undo would know only the
// text typed since the box took the focus.
class UndoActions : public QObject {
    Q_OBJECT

public:
    // Adds the two actions to window, for its shortcuts.
    explicit UndoActions(QWidget* window);

    void addHistory(EntryHistory* history);
    QAction* undoAction() const { return m_undo; }
    QAction* redoAction() const { return m_redo; }
    // The history of the form that is showing, or nullptr.
    EntryHistory* active() const;
    // Enables the actions for what the active history can do.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QAction* m_undo;
    QAction* m_redo;
    std::vector<QPointer<EntryHistory>> m_histories;
};
