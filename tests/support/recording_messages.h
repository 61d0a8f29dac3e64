#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "user_messages.h"

// A UserMessages that records every message shown and answers questions
// from a script. Unscripted questions are answered with the default
// answer (Yes unless set otherwise). Messages may come from several
// threads at once (the batch of cases analyses rows in parallel); read
// what was recorded once they have finished.
class RecordingMessages : public UserMessages {
public:
    enum class Kind { Warning, Error, Information, Confirmation, Beep };

    struct Entry {
        Kind kind;
        std::string text;
        bool operator==(const Entry&) const = default;
    };

    void ShowWarning(const std::string& text) override { Record(Kind::Warning, text); }
    void ShowError(const std::string& text) override { Record(Kind::Error, text); }
    void ShowInformation(const std::string& text) override { Record(Kind::Information, text); }
    bool AskConfirmation(const std::string& text) override {
        const std::lock_guard lock(mutex_);
        entries.push_back({Kind::Confirmation, text});
        if (answers.empty()) return defaultAnswer;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Beep() override { Record(Kind::Beep, {}); }
    // Recorded as a confirmation; answered from saveChoices, or, when that
    // is empty, from answers as the base class asks it.
    SaveChoice AskSaveChanges(const std::string& text) override {
        {
            const std::lock_guard lock(mutex_);
            if (!saveChoices.empty()) {
                entries.push_back({Kind::Confirmation, text});
                const SaveChoice choice = saveChoices.front();
                saveChoices.pop_front();
                return choice;
            }
        }
        return UserMessages::AskSaveChanges(text);
    }

    // Messages of every kind but beeps, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& e : entries)
            if (e.kind != Kind::Beep) texts.push_back(e.text);
        return texts;
    }
    std::size_t Count(Kind kind) const {
        std::size_t n = 0;
        for (const auto& e : entries) n += (e.kind == kind) ? 1 : 0;
        return n;
    }
    void Clear() { entries.clear(); }

    std::vector<Entry> entries;
    std::deque<bool> answers;
    std::deque<SaveChoice> saveChoices;
    bool defaultAnswer = true;

private:
    void Record(Kind kind, const std::string& text) {
        const std::lock_guard lock(mutex_);
        entries.push_back({kind, text});
    }

    std::mutex mutex_;
};
