#pragma once

#include <string>

#include "user_messages.h"

// Counts the messages a fuzz input draws instead of showing them.
class SilentMessages : public UserMessages {
public:
    void ShowWarning(const std::string&) override { ++shown; }
    void ShowError(const std::string&) override { ++shown; }
    void ShowInformation(const std::string&) override { ++shown; }
    bool AskConfirmation(const std::string&) override {
        ++shown;
        return false;
    }
    void Beep() override {}

    int shown = 0;
};
