/*
 * Writes messages and a redrawable status line to one stream under a mutex. status_ holds the line
 * now shown, with its leading carriage return, so that a message can erase it and put it back
 * below.
 */
#include "stderr_messages.h"

#include <ostream>

StderrMessages::StderrMessages(std::ostream& stream) : stream_(stream) {}

void StderrMessages::ShowWarning(const std::string& text) {
    WriteMessage(text);
}

void StderrMessages::ShowError(const std::string& text) {
    WriteMessage(text);
}

void StderrMessages::ShowInformation(const std::string& text) {
    WriteMessage(text);
}

bool StderrMessages::AskConfirmation(const std::string& text) {
    // The carriage return becomes a line feed in WriteMessage.
    WriteMessage(text + "\r(No one can answer on the command line: taken as No.)");
    return false;
}

void StderrMessages::Beep() {}

void StderrMessages::WriteLine(const std::string& text) {
    WriteMessage(text);
}

void StderrMessages::WriteMessage(const std::string& text) {
    const std::lock_guard lock(mutex_);
    // Copied first, because ClearStatusLocked empties status_.
    const std::string status = status_;
    ClearStatusLocked();
    stream_ << CarriageReturnsToLineFeeds(text) << '\n';
    if (!status.empty()) {
        stream_ << status;
        status_ = status;
    }
    stream_.flush();
}

void StderrMessages::SetStatusLine(const std::string& text) {
    const std::lock_guard lock(mutex_);
    // Pad with blanks over the rest of a longer previous line.
    std::string line = "\r" + text;
    // The 1 stands for the stored carriage return: 50 characters replaced by 45 give 51 - 45 - 1 =
    // 5 blanks.
    if (status_.size() > text.size() + 1) line.append(status_.size() - text.size() - 1, ' ');
    stream_ << line;
    stream_.flush();
    status_ = "\r" + text;
}

void StderrMessages::EndStatusLine() {
    const std::lock_guard lock(mutex_);
    if (status_.empty()) return;
    stream_ << '\n';
    stream_.flush();
    // Forgotten, so that later messages do not draw the finished line again.
    status_.clear();
}

// The caller must already hold mutex_.
void StderrMessages::ClearStatusLocked() {
    if (status_.empty()) return;
    stream_ << '\r' << std::string(status_.size(), ' ') << '\r';
    status_.clear();
}
