/*
 * Builds the Edit menu and turns Cut, Copy, Paste and Select All into key presses for the control
 * that has the focus. addItem ties each of these items to a standard key, and triggering one has
 * sendKey replay that key on the window's focus widget. refresh looks at the same widget just
 * before the menu opens, so what is enabled matches the control the key will reach.
 */
#include "edit_menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "undo_actions.h"

EditMenu::EditMenu(QWidget* window, QMenuBar* bar, UndoActions& undo)
    : QObject(window), m_window(window), m_undo(undo) {
    m_menu = bar->addMenu(QStringLiteral("&Edit"));
    m_menu->setObjectName(QStringLiteral("mnuEdit"));
    m_menu->addAction(undo.undoAction());
    m_menu->addAction(undo.redoAction());
    m_menu->addSeparator();
    m_cut = addItem(QStringLiteral("Cu&t"), "actCut", QKeySequence::Cut);
    m_copy = addItem(QStringLiteral("&Copy"), "actCopy", QKeySequence::Copy);
    m_paste = addItem(QStringLiteral("&Paste"), "actPaste", QKeySequence::Paste);
    m_menu->addSeparator();
    m_selectAll = addItem(QStringLiteral("Select &All"), "actSelectAll", QKeySequence::SelectAll);
    connect(m_menu, &QMenu::aboutToShow, this, &EditMenu::refresh);
}

QAction* EditMenu::addItem(const QString& text, const char* name, QKeySequence::StandardKey key) {
    auto* item = m_menu->addAction(text);
    item->setObjectName(QLatin1String(name));
    // The key is shown in the menu; the control itself answers it, so the
    // item's shortcut is active only inside the menu.
    item->setShortcuts(key);
    item->setShortcutContext(Qt::WidgetShortcut);
    connect(item, &QAction::triggered, this, [this, key] { sendKey(m_window, key); });
    return item;
}

void EditMenu::sendKey(QWidget* window, QKeySequence::StandardKey key) {
    QWidget* target = window->focusWidget();
    // A standard key can have several bindings; only the first one's first key combination is
    // sent, and a platform with none sends nothing.
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (target == nullptr || keys.isEmpty()) return;
    const QKeyCombination combination = keys.first()[0];
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers());
    // sendEvent returns once the control has handled the event, so both events can live on the
    // stack and the press is finished before the release starts.
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

void EditMenu::refresh() {
    m_undo.refresh();
    QWidget* focused = m_window->focusWidget();
    bool editable = false;
    bool selected = false;
    bool hasText = false;
    // Any other focused widget, or none, leaves all three flags false, which disables all four
    // items.
    if (auto* line = qobject_cast<QLineEdit*>(focused)) {
        editable = !line->isReadOnly();
        selected = line->hasSelectedText();
        hasText = !line->text().isEmpty();
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(focused)) {
        editable = !text->isReadOnly();
        selected = text->textCursor().hasSelection();
        hasText = !text->document()->isEmpty();
    }
    const bool clipboard = !QGuiApplication::clipboard()->text().isEmpty();
    m_cut->setEnabled(editable && selected);
    // Copy does not ask for editable, so text selected in a read-only box can still be copied.
    m_copy->setEnabled(selected);
    m_paste->setEnabled(editable && clipboard);
    m_selectAll->setEnabled(hasText);
}
