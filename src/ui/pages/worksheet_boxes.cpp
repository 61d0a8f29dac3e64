#include "worksheet_boxes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <string>

#include "input_rules.h"
#include "silent_messages.h"
#include "user_messages.h"

namespace WorksheetBoxes {

namespace {

constexpr const char* kGridLimitMessage = "Maximum size of grid is 12 rows.";
constexpr int kNotesMaxLength = 250;

void cutBack(QLineEdit* box, UserMessages& messages) {
    messages.ShowWarning(kGridLimitMessage);
    box->setText(QString::number(kMaximumGridPredictors));
    box->selectAll();
}

}  // namespace

std::optional<int> predictorCountForGrid(QLineEdit* box, UserMessages& messages) {
    const std::string text = box->text().toStdString();
    if (ParseNumber(text, messages) == 0) {
        // The invalid-entry message says the entry will be highlighted.
        if (InputError) box->selectAll();
        return std::nullopt;  // also an empty box: the grid stays
    }
    const auto k = ConvertWholeNumber(text);
    if (!k) {
        messages.ShowError("'" + text + "' is not a valid whole number.");
        return std::nullopt;
    }
    if (*k > kMaximumGridPredictors) {
        // Reached without a key release only by pasting with the mouse;
        // the grid never grows beyond 13 rows.
        cutBack(box, messages);
        return std::nullopt;
    }
    if (*k < 0) return std::nullopt;  // no sensible row count; the checks refuse such a k
    return *k;
}

void capPredictorCount(QLineEdit* box, UserMessages& messages) {
    SilentMessages unshown;
    if (ParseNumber(box->text().toStdString(), unshown) > kMaximumGridPredictors)
        cutBack(box, messages);
}

void limitNotesLength(QPlainTextEdit* notes) {
    const QString text = notes->toPlainText();
    if (text.size() <= kNotesMaxLength) return;
    QTextCursor cursor = notes->textCursor();
    const int position = std::min(cursor.position(), kNotesMaxLength);
    notes->setPlainText(text.left(kNotesMaxLength));
    cursor = notes->textCursor();
    cursor.setPosition(position);
    notes->setTextCursor(cursor);
}

}  // namespace WorksheetBoxes
