#include "numeric_key_filter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "input_rules.h"

namespace NumericKeys {

char typedCharacter(const QKeyEvent* event) {
    // Delete types DEL on some platforms; like the arrows it edits rather
    // than types, and the original key filter never saw it.
    if (event->key() == Qt::Key_Delete) return '\0';
    const QString text = event->text();
    if (text.isEmpty()) return '\0';
    const char16_t unicode = text.at(0).unicode();
    if (text.size() == 1 && unicode < 128) return static_cast<char>(unicode);
    return '?';
}

bool filterKeyPress(QKeyEvent* event, QLineEdit* edit, UserMessages& messages) {
    const char typed = typedCharacter(event);
    if (typed == '\0') return false;
    QPointer<QLineEdit> guard(edit);
    const char accepted = FilterNumericKey(typed, messages);
    if (accepted == typed) return false;
    if (accepted != '\0' && guard) guard->insert(QString(QLatin1Char(accepted)));
    return true;
}

}  // namespace NumericKeys
