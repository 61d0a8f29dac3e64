// The pieces every front end shares around UserMessages: the line breaks
// of a message as the platform shows them, and the silent sink.

#include "user_messages.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "silent_messages.h"

namespace {

TEST(CarriageReturnsToLineFeeds, EachCarriageReturnOrPairBecomesOneLineFeed) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"INPUT ERROR\r\rEnter numeric data only.", "INPUT ERROR\n\nEnter numeric data only."},
        {"a\r\nb\rc", "a\nb\nc"},
        {"a\n\rb", "a\n\nb"},  // LF then CR: two line breaks
        {"\r\n\r\n", "\n\n"},
        {"end\r", "end\n"},
        {"no breaks", "no breaks"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CarriageReturnsToLineFeeds(c.text), c.shown);
}

TEST(SilentMessages, CountsWhatWouldHaveBeenShownAndGivesItsAnswer) {
    SilentMessages no;
    EXPECT_EQ(no.Shown(), 0);
    EXPECT_EQ(no.LastText(), "");
    no.ShowWarning("w");
    no.Beep();
    no.ShowError("e");
    EXPECT_FALSE(no.AskConfirmation("q?"));
    no.ShowInformation("i");
    EXPECT_EQ(no.Shown(), 4);  // a beep is not a message
    EXPECT_EQ(no.Errors(), 1);
    EXPECT_EQ(no.LastText(), "i");

    SilentMessages yes(true);
    EXPECT_TRUE(yes.AskConfirmation("q?"));
    EXPECT_EQ(yes.Errors(), 0);
}

TEST(SilentMessages, CountsEveryMessageFromManyThreads) {
    SilentMessages messages;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&messages] {
            for (int i = 0; i < 1000; ++i) {
                messages.ShowWarning("warning");
                messages.ShowError("error");
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(messages.Shown(), 16000);
    EXPECT_EQ(messages.Errors(), 8000);
}

}  // namespace
