#pragma once

#include <string>

// How the core talks to the user. The desktop program shows these as
// modal message boxes, the command line writes them to stderr, and tests
// record them. Line breaks inside a text are single carriage returns.
class UserMessages {
public:
    virtual ~UserMessages() = default;

    // A modal warning with an OK button.
    virtual void ShowWarning(const std::string& text) = 0;
    // A modal error with an OK button.
    virtual void ShowError(const std::string& text) = 0;
    // A modal information box with an OK button.
    virtual void ShowInformation(const std::string& text) = 0;
    // A question with Yes and No buttons; true when the answer is Yes.
    virtual bool AskConfirmation(const std::string& text) = 0;
    // The computer's beep.
    virtual void Beep() = 0;

    // The answers to a question before unsaved changes are dropped.
    enum class SaveChoice { Save, DontSave, Cancel };
    // A question with Save, Don't Save and Cancel buttons. Where no such
    // box exists it is asked as a confirmation whose Yes drops the changes
    // (Don't Save) and whose No keeps them (Cancel).
    virtual SaveChoice AskSaveChanges(const std::string& text) {
        return AskConfirmation(text) ? SaveChoice::DontSave : SaveChoice::Cancel;
    }
};

// A message's text with its line breaks as the platform shows them: each
// carriage return, and each CR LF pair, becomes one line feed.
std::string CarriageReturnsToLineFeeds(const std::string& text);
