// Tests of the command line's message writer: line breaks, the answer to
// questions, whole lines under concurrent use, and the status line.

#include "stderr_messages.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace {

TEST(StderrMessages, TurnsCarriageReturnsIntoLineBreaks) {
    std::ostringstream err;
    StderrMessages messages(err);
    messages.ShowWarning(
        "INPUT ERROR\r(  SD  0.000  )\rStandard deviations must have a positive value.");
    // Two carriage returns in a row make two line breaks, hence an empty line between a and b,
    // while the \r\n of the next message counts as one break.
    messages.ShowError("a\r\rb");
    messages.ShowInformation("c\r\nd");
    // The expected text ends with the message before this call: a beep leaves nothing in the
    // stream.
    messages.Beep();
    EXPECT_EQ(err.str(),
              "INPUT ERROR\n(  SD  0.000  )\nStandard deviations must have a positive value.\n"
              "a\n\nb\nc\nd\n");
}

TEST(StderrMessages, AnswersQuestionsWithNoAndSaysSo) {
    std::ostringstream err;
    StderrMessages messages(err);
    EXPECT_FALSE(messages.AskConfirmation("Clear data from matrix ?"));
    EXPECT_EQ(err.str(),
              "Clear data from matrix ?\n(No one can answer on the command line: taken as No.)\n");
}

TEST(StderrMessages, ConcurrentMessagesStayWholeLines) {
    std::ostringstream err;
    StderrMessages messages(err);
    constexpr int kThreads = 8;
    constexpr int kEach = 500;
    {
        // A jthread joins when destroyed, so the end of this block guarantees that every message
        // is written before err is read.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&messages, t] {
                for (int i = 0; i < kEach; ++i)
                    messages.ShowWarning("thread " + std::to_string(t) + " message " +
                                         std::to_string(i) + " Too many steps");
            });
    }
    std::istringstream lines(err.str());
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        // Checking both the ending and the beginning of a line catches a message torn apart by
        // another thread.
        EXPECT_NE(line.find(" Too many steps"), std::string::npos) << line;
        EXPECT_EQ(line.rfind("thread ", 0), 0u) << line;
        seen.insert(line);
    }
    // Thread and message number make each text unique, so 8 * 500 = 4000 different lines must
    // arrive; a lost line, or two run together, would lower the count.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kEach));
}

TEST(StderrMessages, MessageClearsTheStatusLineAndRedrawsItBelow) {
    std::ostringstream err;
    StderrMessages messages(err);
    messages.SetStatusLine("[##..] 1/2");
    // The new text has 3 characters and the old one 10, so 7 blanks follow it.
    messages.SetStatusLine("[#]");  // shorter: blanks cover the rest
    messages.ShowWarning("line 7: Too many steps");
    // Ending the status line adds its line break and drops it, so the next line is written without
    // clearing or redrawing anything.
    messages.EndStatusLine();
    messages.WriteLine("after");
    EXPECT_EQ(err.str(),
              "\r[##..] 1/2"
              "\r[#]       "  // 10 characters, overwritten whole
              "\r    \r"      // the status line cleared
              "line 7: Too many steps\n"
              "\r[#]"  // and drawn again below
              "\n"
              "after\n");
}

}  // namespace
