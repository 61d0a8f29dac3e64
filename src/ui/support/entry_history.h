#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QUndoStack;
class QWidget;
class SummaryGrid;

// The undo history of one form's entries (a worksheet page's boxes, notes
// and grid; the matrix form's cells), kept with Qt's undo framework.
//
// Every change to the entries becomes one step: what one event changed
// (a typed key, a pasted block, Clear Data) is one command, and keys typed
// one after another into the entry that has the focus merge into one step,
// as a text editor groups typing. Undo and Redo put back the entries'
// texts through the controls themselves (so the k box still sizes the
// grid) and move the focus to the first entry they changed.
//
// Texts set while the entries are being loaded from a file are no step:
// the owner calls reset() afterwards, which also forgets the history.
class EntryHistory : public QObject {
    Q_OBJECT

public:
    explicit EntryHistory(QWidget* form);
    ~EntryHistory() override;

    void addBox(QLineEdit* box);
    void addNotes(QPlainTextEdit* notes);
    // Columns 1 on of every row the grid can hold.
    void addGrid(SummaryGrid* grid);

    QUndoStack* stack() const { return m_stack; }
    // The form whose entries these are.
    QWidget* form() const { return m_form; }

    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    // Forgets every step; the entries as they stand are the start.
    void reset();
    // Records a change that is still waiting for the event loop.
    void flush();
    bool pending() const { return m_pending; }
    // Records what is waiting, and makes the next change a step of its
    // own even when it is typed into the same entry (a paste, a cut, a
    // click came in between).
    void startNewStep();

signals:
    void changed();

private:
    friend class EntryChangeCommand;
    struct Slot {
        std::function<QString()> read;
        std::function<void(const QString&)> write;
        // True while the user is typing in this entry.
        std::function<bool()> focused;
        std::function<void()> focus;
    };
    using Values = std::vector<std::pair<int, QString>>;
    void add(Slot slot);
    void noteChange();
    std::vector<QString> snapshot() const;
    void apply(const Values& values);

    QWidget* m_form;
    QUndoStack* m_stack;
    std::vector<Slot> m_slots;
    std::vector<QString> m_last;
    bool m_pending = false;
    bool m_applying = false;
    bool m_separate = false;
};
