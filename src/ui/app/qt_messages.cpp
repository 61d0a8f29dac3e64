#include "qt_messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The box's parent: the active window, so that the box is centred over
// the form the user is working on and is modal to it.
QWidget* boxParent() {
    QWidget* parent = QApplication::activeModalWidget();
    if (parent == nullptr) parent = QApplication::activeWindow();
    return parent;
}

}  // namespace

QString QtMessages::toDisplayText(const std::string& text) {
    return QString::fromStdString(CarriageReturnsToLineFeeds(text));
}

void QtMessages::ShowWarning(const std::string& text) {
    QMessageBox::warning(boxParent(), QStringLiteral("Warning"), toDisplayText(text));
}

void QtMessages::ShowError(const std::string& text) {
    QMessageBox::critical(boxParent(), QStringLiteral("Error"), toDisplayText(text));
}

void QtMessages::ShowInformation(const std::string& text) {
    QMessageBox::information(boxParent(), QStringLiteral("Information"), toDisplayText(text));
}

bool QtMessages::AskConfirmation(const std::string& text) {
    // No is the default: Enter pressed without reading keeps things as
    // they are (every question here guards the user's work or the program).
    const auto answer =
        QMessageBox::question(boxParent(), QStringLiteral("Confirm"), toDisplayText(text),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

UserMessages::SaveChoice QtMessages::AskSaveChanges(const std::string& text) {
    // Cancel is the default: Enter pressed without reading loses nothing.
    // The discarding button says what it does on every platform.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), toDisplayText(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, boxParent());
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Don't Save"));
    const int answer = box.exec();
    if (answer == QMessageBox::Save) return SaveChoice::Save;
    if (answer == QMessageBox::Discard) return SaveChoice::DontSave;
    return SaveChoice::Cancel;
}

void QtMessages::Beep() {
    QApplication::beep();
}
