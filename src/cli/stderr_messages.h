#pragma once

// The command line's UserMessages: every message goes to an error stream
// (standard error in the program), its carriage returns turned into line
// breaks. Safe to use from several threads: the batch of cases runs
// analyses in parallel and any of them may warn.
//
// The stream may also carry one status line (the progress bar of a batch),
// redrawn in place with a carriage return; a message first clears it and
// draws it again below the message, so that the two never mix on a line.

#include <iosfwd>
#include <mutex>
#include <string>

#include "user_messages.h"

class StderrMessages : public UserMessages {
public:
    explicit StderrMessages(std::ostream& stream);

    void ShowWarning(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    // Nobody can answer on the command line: prints the question, says so,
    // and answers No.
    bool AskConfirmation(const std::string& text) override;
    // Silent: a beep would only disturb a script.
    void Beep() override;

    // Writes one line of the program's own (text ended by a line feed).
    void WriteLine(const std::string& text);

    // Draws text as the status line, replacing the previous one.
    void SetStatusLine(const std::string& text);
    // Ends the status line: leaves its last state on screen and moves on
    // to a fresh line.
    void EndStatusLine();

private:
    void WriteMessage(const std::string& text);
    void ClearStatusLocked();

    std::ostream& stream_;
    std::mutex mutex_;
    std::string status_;  // the status line on screen, empty when none
};
