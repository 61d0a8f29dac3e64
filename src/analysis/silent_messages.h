#pragma once

// A UserMessages that shows nothing, for work whose messages nobody is to
// see: a check made in passing, a benchmark, a fuzz input, a sweep of
// random analyses. It counts what would have been shown, keeps the last
// text (for a program that wants to say why it failed) and answers every
// question with the answer it was given. Safe to share between threads.

#include <mutex>
#include <string>

#include "user_messages.h"

class SilentMessages : public UserMessages {
public:
    explicit SilentMessages(bool answer = false) : answer_(answer) {}

    void ShowWarning(const std::string& text) override { Record(text, false); }
    void ShowError(const std::string& text) override { Record(text, true); }
    void ShowInformation(const std::string& text) override { Record(text, false); }
    bool AskConfirmation(const std::string& text) override {
        Record(text, false);
        return answer_;
    }
    void Beep() override {}

    // Messages and questions of every kind, and errors alone.
    int Shown() const {
        const std::lock_guard lock(mutex_);
        return shown_;
    }
    int Errors() const {
        const std::lock_guard lock(mutex_);
        return errors_;
    }
    // The text of the last message or question; empty when none came.
    std::string LastText() const {
        const std::lock_guard lock(mutex_);
        return last_;
    }

private:
    void Record(const std::string& text, bool error) {
        const std::lock_guard lock(mutex_);
        ++shown_;
        if (error) ++errors_;
        last_ = text;
    }

    const bool answer_;
    mutable std::mutex mutex_;
    int shown_ = 0;
    int errors_ = 0;
    std::string last_;
};
