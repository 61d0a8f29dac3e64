#pragma once

// The progress bar of a batch of cases, drawn on the error stream's status
// line: the share done, done/total, the rate in cases per second and an
// estimate of the time left. Redrawn at most five times a second.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

class StderrMessages;

// The progress line for done of total cases after elapsedSeconds, e.g.
// "[#########...........]   450/1000   150.0 cases/s   about 0:04 left".
std::string FormatProgress(std::size_t done, std::size_t total, double elapsedSeconds);

// A duration in whole seconds as "0:07", "12:34" or "1:02:03" (rounded up,
// so that an estimate never shows 0:00 while work remains).
std::string FormatDuration(double seconds);

class ProgressBar {
public:
    using Clock = std::chrono::steady_clock;
    // Where the bar takes the time from: the steady clock, or a test's own.
    using TimeSource = std::function<Clock::time_point()>;

    ProgressBar(StderrMessages& messages, std::size_t total, TimeSource now = Clock::now);

    // Redraws the bar when at least 200 ms have passed since the last time.
    void Update(std::size_t done);
    // A new estimate of the total, for a batch whose size is known only
    // as it is read; shown at the next redraw.
    void SetTotal(std::size_t total) { total_ = total; }
    // Draws the final state and ends the status line.
    void Finish(std::size_t done);

private:
    void Draw(std::size_t done, Clock::time_point now);

    StderrMessages& messages_;
    std::size_t total_;
    TimeSource now_;
    Clock::time_point start_;
    Clock::time_point lastDraw_;
    bool drawn_ = false;
};
