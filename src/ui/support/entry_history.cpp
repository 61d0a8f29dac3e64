/*
 * Records edits to registered entries as undo steps by comparing snapshots of their texts. Each
 * box, notes field or grid cell is a slot with functions to read it, write it, test its focus and
 * focus it; a step refers to slots by position. A change signal reaches noteChange, which queues
 * flush; flush compares the slots with m_last and pushes the differences as one command. Undo and
 * redo write texts back through apply, with m_applying set so that the resulting change signals
 * are ignored.
 */
#include "entry_history.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>

#include "summary_grid.h"

// One step: the entries' texts before and after it, only those it changed.
class EntryChangeCommand : public QUndoCommand {
public:
    EntryChangeCommand(EntryHistory* history, EntryHistory::Values before,
                       EntryHistory::Values after, bool typing)
        : m_history(history),
          m_before(std::move(before)),
          m_after(std::move(after)),
          m_typing(typing) {
        setText(QStringLiteral("Entry"));
    }

    void undo() override { m_history->apply(m_before); }
    void redo() override {
        // The first redo comes from the push: the change is there already.
        if (std::exchange(m_pushed, false)) return;
        m_history->apply(m_after);
    }
    int id() const override { return 1; }
    // Joins keystrokes in one entry: with "" to "1" on the stack and "1" to "12" pushed, m_after
    // becomes "12" and m_before stays "", so one undo empties the box. Steps that change several
    // entries, or were not typed in the focused one, stay apart.
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const EntryChangeCommand*>(other);
        if (!m_typing || !next->m_typing || m_after.size() != 1 || next->m_after.size() != 1 ||
            m_after.front().first != next->m_after.front().first)
            return false;
        m_after = next->m_after;
        return true;
    }

private:
    EntryHistory* m_history;
    EntryHistory::Values m_before;
    EntryHistory::Values m_after;
    bool m_typing;
    bool m_pushed = true;
};

EntryHistory::EntryHistory(QWidget* form)
    : QObject(form), m_form(form), m_stack(new QUndoStack(this)) {}

EntryHistory::~EntryHistory() = default;

void EntryHistory::add(Slot slot) {
    m_slots.push_back(std::move(slot));
    // Taken anew for each slot so that m_last is as long as m_slots, which flush relies on when it
    // indexes both.
    m_last = snapshot();
}

void EntryHistory::addBox(QLineEdit* box) {
    add({[box] { return box->text(); }, [box](const QString& text) { box->setText(text); },
         [box] { return box->hasFocus(); },
         [box] {
             box->setFocus(Qt::OtherFocusReason);
             box->selectAll();
         }});
    connect(box, &QLineEdit::textChanged, this, &EntryHistory::noteChange);
}

void EntryHistory::addNotes(QPlainTextEdit* notes) {
    add({[notes] { return notes->toPlainText(); },
         [notes](const QString& text) {
             if (notes->toPlainText() != text) notes->setPlainText(text);
         },
         [notes] { return notes->hasFocus(); },
         [notes] { notes->setFocus(Qt::OtherFocusReason); }});
    connect(notes, &QPlainTextEdit::textChanged, this, &EntryHistory::noteChange);
}

void EntryHistory::addGrid(SummaryGrid* grid) {
    // Every row the grid can hold (k up to 12), so that a row hidden by a
    // smaller k keeps its history too.
    constexpr int kRows = 13;
    for (int r = 0; r < kRows; ++r)
        for (int c = 1; c < grid->columnCount(); ++c)
            add({[grid, c, r] { return grid->liveCell(c, r); },
                 [grid, c, r](const QString& text) { grid->replaceCell(c, r, text); },
                 [grid, c, r] {
                     const QWidget* focused = QApplication::focusWidget();
                     const bool inGrid =
                         focused != nullptr && (focused == grid || grid->isAncestorOf(focused));
                     return inGrid && grid->currentColumn() == c && grid->currentRow() == r;
                 },
                 [grid, c, r] {
                     if (r < grid->gridRowCount()) grid->focusGridCell(c, r);
                 }});
    connect(grid, &SummaryGrid::textsChanged, this, &EntryHistory::noteChange);
}

std::vector<QString> EntryHistory::snapshot() const {
    std::vector<QString> values;
    values.reserve(m_slots.size());
    for (const Slot& slot : m_slots) values.push_back(slot.read());
    return values;
}

void EntryHistory::noteChange() {
    if (m_applying) return;
    emit changed();
    if (m_pending) return;
    m_pending = true;
    // What one event changes (a pasted block, Clear Data) is one step: the
    // change is recorded once that event is done.
    QTimer::singleShot(0, this, &EntryHistory::flush);
}

// When undo, redo or startNewStep calls this early, the queued timer still fires later; that run
// pushes nothing unless more has changed.
void EntryHistory::flush() {
    m_pending = false;
    const std::vector<QString> now = snapshot();
    Values before;
    Values after;
    bool typing = true;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i] != m_last[i]) {
            before.emplace_back(static_cast<int>(i), m_last[i]);
            after.emplace_back(static_cast<int>(i), now[i]);
            typing = typing && m_slots[i].focused();
        }
    m_last = now;
    if (after.empty()) return;
    m_stack->push(new EntryChangeCommand(this, std::move(before), std::move(after),
                                         typing && !std::exchange(m_separate, false)));
}

void EntryHistory::startNewStep() {
    // Typing still pending belongs to the step before, so it is recorded before the flag is set.
    if (m_pending) flush();
    m_separate = true;
}

void EntryHistory::apply(const Values& values) {
    m_applying = true;
    for (const auto& [index, text] : values) m_slots[static_cast<std::size_t>(index)].write(text);
    m_applying = false;
    // The restored texts become the base for the next comparison; otherwise the next flush would
    // record the undo itself as a new step.
    m_last = snapshot();
    if (!values.empty()) m_slots[static_cast<std::size_t>(values.front().first)].focus();
    // The focus change or a box's handler may have changed more (the k box
    // cut back to 12): that is a step of its own.
    const std::vector<QString> now = snapshot();
    // apply runs inside the stack's own undo or redo, so the extra change goes through
    // noteChange's timer and is not pushed here.
    if (now != m_last) noteChange();
    emit changed();
}

void EntryHistory::undo() {
    flush();
    m_stack->undo();
}

void EntryHistory::redo() {
    // A pending change is pushed first, which drops the steps ahead, so the redo then does
    // nothing.
    flush();
    m_stack->redo();
}

bool EntryHistory::canUndo() const {
    // A pending change is not on the stack yet, but undo flushes it first.
    return m_pending || m_stack->canUndo();
}

bool EntryHistory::canRedo() const {
    return m_stack->canRedo();
}

void EntryHistory::reset() {
    m_pending = false;
    m_stack->clear();
    // The texts as they stand become the new starting point, so whatever was loaded before this
    // call is not recorded as a step.
    m_last = snapshot();
}
