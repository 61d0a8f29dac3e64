#pragma once

#include <QString>

#include "user_messages.h"

class QWidget;

// The desktop program's UserMessages: modal QMessageBoxes of the four
// kinds (warning, critical for errors, information, question with Yes and
// No, No being the default) and the application's beep. A carriage return in a message is
// shown as a line break.
class QtMessages : public UserMessages {
public:
    void ShowWarning(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    bool AskConfirmation(const std::string& text) override;
    SaveChoice AskSaveChanges(const std::string& text) override;
    void Beep() override;

    // The message text as a message box shows it: "\r\n" and lone "\r"
    // become "\n".
    static QString toDisplayText(const std::string& text);
};
