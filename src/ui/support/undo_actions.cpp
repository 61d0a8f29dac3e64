#include "undo_actions.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QUndoStack>
#include <QWidget>

#include "entry_history.h"

namespace {

QList<QKeySequence> redoKeys() {
    QList<QKeySequence> keys = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                QKeySequence(Qt::CTRL | Qt::Key_Y)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!keys.contains(key)) keys << key;
    return keys;
}

}  // namespace

UndoActions::UndoActions(QWidget* window)
    : QObject(window),
      m_window(window),
      m_undo(new QAction(QStringLiteral("&Undo"), window)),
      m_redo(new QAction(QStringLiteral("&Redo"), window)) {
    m_undo->setObjectName(QStringLiteral("actUndo"));
    m_redo->setObjectName(QStringLiteral("actRedo"));
    m_undo->setShortcuts(QKeySequence::Undo);
    m_redo->setShortcuts(redoKeys());
    for (QAction* action : {m_undo, m_redo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
    }
    connect(m_undo, &QAction::triggered, this, [this] {
        if (EntryHistory* history = active()) history->undo();
        refresh();
    });
    connect(m_redo, &QAction::triggered, this, [this] {
        if (EntryHistory* history = active()) history->redo();
        refresh();
    });
    qApp->installEventFilter(this);
}

void UndoActions::addHistory(EntryHistory* history) {
    m_histories.emplace_back(history);
    connect(history->stack(), &QUndoStack::indexChanged, this, &UndoActions::refresh);
    connect(history->stack(), &QUndoStack::cleanChanged, this, &UndoActions::refresh);
    connect(history, &EntryHistory::changed, this, &UndoActions::refresh);
    refresh();
}

EntryHistory* UndoActions::active() const {
    for (const auto& pointer : m_histories) {
        EntryHistory* history = pointer.data();
        if (history == nullptr) continue;
        if (const QWidget* form = history->form(); form != nullptr && form->isVisibleTo(m_window))
            return history;
    }
    return nullptr;
}

void UndoActions::refresh() {
    // The actions stay enabled for their keys; the menu shows what they
    // would do.
    EntryHistory* history = active();
    m_undo->setEnabled(history != nullptr && history->canUndo());
    m_redo->setEnabled(history != nullptr && history->canRedo());
}

bool UndoActions::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress &&
        type != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != m_window)
        return QObject::eventFilter(watched, event);
    // A key or a click starts the user's next action: what the last one
    // changed is a step of its own, even before the event loop is idle.
    // Typing goes on in one step; a shortcut (paste, cut), a key that is
    // no typing, or a click starts a new one.
    bool separate = type == QEvent::MouseButtonPress;
    if (type != QEvent::MouseButtonPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint();
        const bool erased = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
        const bool command =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool modifierOnly = key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control ||
                                  key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta ||
                                  key->key() == Qt::Key_AltGr || key->key() == Qt::Key_CapsLock;
        separate = !modifierOnly && (command || !(typed || erased));
    }
    for (const auto& pointer : m_histories) {
        EntryHistory* history = pointer.data();
        if (history == nullptr) continue;
        if (separate)
            history->startNewStep();
        else if (history->pending())
            history->flush();
    }
    // A box or cell claims Undo and Redo for its own short history: let
    // the window's actions have them instead.
    if (type == QEvent::ShortcutOverride) {
        if (active() != nullptr) {
            const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
            if (m_undo->shortcuts().contains(key) || m_redo->shortcuts().contains(key)) {
                refresh();
                event->ignore();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
