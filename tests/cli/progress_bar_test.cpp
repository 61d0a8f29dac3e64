// Tests of the progress line's text (worked out by hand).

#include "progress_bar.h"

#include <gtest/gtest.h>

#include <sstream>

#include "stderr_messages.h"

namespace {

struct DurationCase {
    double Seconds;
    const char* Text;
};

class Duration : public testing::TestWithParam<DurationCase> {};

TEST_P(Duration, RoundsUpToWholeSeconds) {
    EXPECT_EQ(FormatDuration(GetParam().Seconds), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Table, Duration,
                         testing::Values(DurationCase{0, "0:00"}, DurationCase{0.2, "0:01"},
                                         DurationCase{7, "0:07"}, DurationCase{59.5, "1:00"},
                                         DurationCase{754, "12:34"}, DurationCase{3723, "1:02:03"},
                                         DurationCase{-3, "0:00"}));

TEST(FormatProgress, ShowsShareCountRateAndTimeLeft) {
    // 450 of 1000 after 3 s: 150 cases/s, 550 left take 3.67 s, shown 0:04;
    // 45% of 24 marks is 10.8, so 10 are filled.
    EXPECT_EQ(FormatProgress(450, 1000, 3.0),
              "[##########..............] 450/1000   150.0 cases/s   about 0:04 left");
    EXPECT_EQ(FormatProgress(0, 1000, 0.5),
              "[........................] 0/1000   -- cases/s   time left unknown");
    EXPECT_EQ(FormatProgress(1000, 1000, 4.0),
              "[########################] 1000/1000   250.0 cases/s   done in 0:04");
}

TEST(ProgressBar, RedrawsAtMostFiveTimesASecondAndEndsTheStatusLine) {
    // A clock the test moves by hand.
    ProgressBar::Clock::time_point now{};
    const auto at = [&now](int milliseconds) {
        now = ProgressBar::Clock::time_point{} + std::chrono::milliseconds(milliseconds);
    };
    std::ostringstream err;
    StderrMessages messages(err);
    ProgressBar bar(messages, 10, [&now] { return now; });
    bar.Update(0);  // the first update is drawn
    at(199);
    bar.Update(4);  // within 200 ms of the last drawing: not drawn
    at(250);
    bar.Update(5);  // 5 done in 0.25 s: 20 cases/s, 5 left take 0.25 s
    at(300);
    bar.Update(6);  // 50 ms after the last drawing: not drawn
    at(2000);
    bar.Finish(10);  // always drawn: 10 in 2 s
    EXPECT_EQ(err.str(),
              "\r[........................] 0/10   -- cases/s   time left unknown"
              "\r[############............] 5/10   20.0 cases/s   about 0:01 left"
              // The shorter last line is padded over the longer one before it.
              "\r[########################] 10/10   5.0 cases/s   done in 0:02   "
              "\n");
}

}  // namespace
