#include "numeric_key_filter.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QVariant>

#include <memory>
#include <optional>
#include <string>

#include "input_rules.h"

namespace NumericKeys {

namespace {

// The standard sequences that edit rather than type.
bool isEditingSequence(const QKeyEvent* event) {
    static const QKeySequence::StandardKey kSequences[] = {
        QKeySequence::Copy, QKeySequence::Cut,          QKeySequence::Paste, QKeySequence::Undo,
        QKeySequence::Redo, QKeySequence::SelectAll,    QKeySequence::Print, QKeySequence::Save,
        QKeySequence::Quit, QKeySequence::HelpContents,
    };
    for (const auto sequence : kSequences)
        if (event->matches(sequence)) return true;
    return false;
}

// The text as it would stand with insertion put in place of the selection
// or at the cursor.
QString textAfterInsert(const QLineEdit* edit, const QString& insertion) {
    QString text = edit->text();
    if (edit->hasSelectedText()) {
        const int start = edit->selectionStart();
        text.replace(start, static_cast<int>(edit->selectedText().size()), insertion);
    } else {
        text.insert(edit->cursorPosition(), insertion);
    }
    return text;
}

// The text a key press found, for the release to compare with.
constexpr const char* kTextBeforeKey = "vornexTextBeforeKey";
constexpr const char* kFullNumbers = "vornexFullNumbers";

// True when text may stand as a number being typed; otherwise the
// full-number warning has been shown.
bool fullNumberFits(const QString& text, UserMessages& messages) {
    if (IsFullNumberText(text.toStdString())) return true;
    RefuseFullNumber(messages);
    return false;
}

void pasteFromClipboard(QLineEdit* edit, QClipboard::Mode mode, UserMessages& messages) {
    const QString text = QGuiApplication::clipboard()->text(mode);
    QPointer<QLineEdit> guard(edit);
    const std::optional<QString> accepted = checkedText(edit, text, messages);
    if (!accepted || guard.isNull()) return;
    // As it stands: the field's own paste, which Undo takes back whole.
    if (*accepted == text && mode == QClipboard::Clipboard)
        edit->paste();
    else
        edit->insert(*accepted);
}
}  // namespace

void setFullNumbers(QLineEdit* edit) {
    edit->setProperty(kFullNumbers, true);
}

bool takesFullNumbers(const QLineEdit* edit) {
    return edit->property(kFullNumbers).toBool();
}

QAction* pasteAction(const QMenu* menu) {
    if (auto* named = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) return named;
    // The item's text is the line edit's own "&Paste", followed by a tab
    // and the shortcut.
    const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions())
        if (action->text() == paste || action->text().startsWith(paste + QLatin1Char('\t')))
            return action;
    return nullptr;
}

bool isShortcut(const QKeyEvent* event) {
    const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return (event->modifiers() & chord) != 0 || isEditingSequence(event);
}

char typedCharacter(const QKeyEvent* event) {
    // Delete types DEL on some platforms; like the arrows it edits rather
    // than types, and the original key filter never saw it.
    if (event->key() == Qt::Key_Delete || isShortcut(event)) return '\0';
    // Shift+Tab types a tab, as Tab does (some platforms report another
    // control character for it).
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) return '\t';
    const QString text = event->text();
    if (text.isEmpty()) return '\0';
    const char16_t unicode = text.at(0).unicode();
    if (text.size() == 1 && unicode < 128) return static_cast<char>(unicode);
    return '?';
}

std::optional<QString> checkedText(const QLineEdit* edit, const QString& text,
                                   UserMessages& messages) {
    // What a copied cell brings around the number (blanks, a tab, a line
    // break) is not part of it.
    QString accepted = text.trimmed();
    // "1,234" copied from a spreadsheet would become 1.234 as typed keys
    // make it: refused, as a block holding it is.
    if (CommaMayGroupThousands(accepted.toStdString())) {
        RefuseAmbiguousComma(accepted.toStdString(), messages);
        return std::nullopt;
    }
    for (QChar& ch : accepted) {
        const char16_t unicode = ch.unicode();
        const char typed = unicode < 128 ? static_cast<char>(unicode) : '?';
        // Only characters that a typed key would put into the field; the
        // filter's other passing keys (Backspace, Tab, Enter) insert nothing.
        const bool insertable =
            typed == ',' || typed == '.' || typed == '-' || (typed >= '0' && typed <= '9');
        if (!insertable) {
            FilterNumericKey('?', messages);  // the refused key's beep and warning
            return std::nullopt;
        }
        ch = QChar(QLatin1Char(FilterNumericKey(typed, messages)));
    }
    if (accepted.isEmpty()) return std::nullopt;
    const QString result = textAfterInsert(edit, accepted);
    if (takesFullNumbers(edit)) {
        if (!fullNumberFits(result, messages)) return std::nullopt;
        return accepted;
    }
    if (result.size() > kMaximumLength) {
        // The length limit's beep and warning; the field keeps its text.
        LimitToSixCharacters(result.toStdString(), messages);
        return std::nullopt;
    }
    return accepted;
}

bool insertChecked(QLineEdit* edit, const QString& text, UserMessages& messages) {
    QPointer<QLineEdit> guard(edit);
    const std::optional<QString> accepted = checkedText(edit, text, messages);
    if (!accepted || guard.isNull()) return false;
    edit->insert(*accepted);
    return true;
}

bool filterKeyPress(QKeyEvent* event, QLineEdit* edit, UserMessages& messages) {
    if (event->matches(QKeySequence::Paste)) {
        if (edit->isReadOnly()) return true;
        // Text that passes as it stands is pasted by the field itself (so
        // that Undo takes back just the paste); text to be tidied first is
        // inserted here, refused text not at all.
        const QString text = QGuiApplication::clipboard()->text();
        const std::optional<QString> accepted = checkedText(edit, text, messages);
        if (accepted && *accepted == text) return false;
        if (accepted) edit->insert(*accepted);
        return true;
    }
    const char typed = typedCharacter(event);
    if (typed == '\0') return false;
    QPointer<QLineEdit> guard(edit);
    const char accepted = FilterNumericKey(typed, messages);
    const bool inserts = accepted == '-' || accepted == '.' || (accepted >= '0' && accepted <= '9');
    if (inserts && takesFullNumbers(edit) &&
        !fullNumberFits(textAfterInsert(edit, QString(QLatin1Char(accepted))), messages))
        return true;
    if (accepted == typed) return false;
    if (accepted != '\0' && guard) guard->insert(QString(QLatin1Char(accepted)));
    return true;
}

bool filterOtherEvent(QEvent* event, QLineEdit* edit, UserMessages& messages) {
    switch (event->type()) {
        case QEvent::ContextMenu: {
            // The standard menu, with its Paste checked like a typed paste.
            auto* menuEvent = static_cast<QContextMenuEvent*>(event);
            std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
            if (QAction* paste = pasteAction(menu.get())) {
                QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
                QPointer<QLineEdit> target(edit);
                QObject::connect(paste, &QAction::triggered, edit, [target, &messages] {
                    if (target) pasteFromClipboard(target, QClipboard::Clipboard, messages);
                });
            }
            menu->exec(menuEvent->globalPos());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection() || edit->isReadOnly())
                return false;
            // The selection is pasted where the button was released.
            edit->deselect();
            edit->setCursorPosition(edit->cursorPositionAt(mouse->position().toPoint()));
            pasteFromClipboard(edit, QClipboard::Selection, messages);
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // Text moved within the field already met the rules.
            if (drop->source() == edit) return false;
            if (edit->isReadOnly() || !drop->mimeData()->hasText()) return false;
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            QPointer<QLineEdit> guard(edit);
            const QString text = drop->mimeData()->text();
            edit->deselect();
            edit->setCursorPosition(edit->cursorPositionAt(drop->position().toPoint()));
            insertChecked(edit, text, messages);
            if (guard) guard->setFocus(Qt::OtherFocusReason);
            return true;
        }
        default:
            return false;
    }
}

bool filterNumericBox(QEvent* event, QLineEdit* edit, UserMessages& messages) {
    switch (event->type()) {
        case QEvent::KeyPress:
            edit->setProperty(kTextBeforeKey, edit->text());
            return filterKeyPress(static_cast<QKeyEvent*>(event), edit, messages);
        case QEvent::KeyRelease: {
            // Only a key that changed the text is cut back: text that came
            // from a file or a checked paste keeps every character.
            const QVariant before = edit->property(kTextBeforeKey);
            edit->setProperty(kTextBeforeKey, QVariant());
            const bool changed = before.isValid() && before.toString() != edit->text();
            if (changed && !takesFullNumbers(edit) && edit->text().size() > kMaximumLength) {
                edit->setText(QString::fromStdString(
                    LimitToSixCharacters(edit->text().toStdString(), messages)));
                edit->selectAll();
            }
            return false;
        }
        default:
            return filterOtherEvent(event, edit, messages);
    }
}

}  // namespace NumericKeys
