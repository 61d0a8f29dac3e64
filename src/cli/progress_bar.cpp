/*
 * Formats and draws the one-line progress display of a batch. Update and Finish both go through
 * Draw, which measures the time since construction, lets FormatProgress build the line and hands
 * it to StderrMessages. Finish comes last, since it also ends the status line.
 */
#include "progress_bar.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "decimal_text.h"
#include "stderr_messages.h"

namespace {

constexpr int kBarWidth = 24;
constexpr auto kRedrawInterval = std::chrono::milliseconds(200);

}  // namespace

std::string FormatDuration(double seconds) {
    // Zero and negative input give "0:00"; 3.67 is rounded up to 4 and gives "0:04", 3723 gives
    // "1:02:03".
    const long long total = seconds > 0 ? static_cast<long long>(std::ceil(seconds)) : 0;
    const long long hours = total / 3600;
    const long long minutes = (total / 60) % 60;
    const long long secs = total % 60;
    char buffer[48];
    if (hours > 0)
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", hours, minutes, secs);
    else
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld", minutes, secs);
    return buffer;
}

std::string FormatProgress(std::size_t done, std::size_t total, double elapsedSeconds) {
    // An estimated total may fall short of what is done by the time it is
    // drawn: the bar is then full.
    const double share =
        total > done ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    // Truncated, so that the bar is full only once done reaches total: 450 of 1000 gives 0.45 * 24
    // = 10.8, hence 10 marks and 14 dots.
    const int filled = static_cast<int>(share * kBarWidth);
    std::string line = "[";
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(kBarWidth - filled), '.');
    line += "]";

    char buffer[160];
    std::snprintf(buffer, sizeof buffer, " %zu/%zu", done, total);
    line += buffer;
    // Without a case done or time elapsed there is no rate to divide by.
    if (done == 0 || elapsedSeconds <= 0) {
        line += "   -- cases/s   time left unknown";
        return line;
    }
    const double rate = static_cast<double>(done) / elapsedSeconds;
    line += "   " + FormatFixed(rate, 1) + " cases/s";
    if (done < total)
        line += "   about " + FormatDuration(static_cast<double>(total - done) / rate) + " left";
    else
        line += "   done in " + FormatDuration(elapsedSeconds);
    return line;
}

// start_ calls now_, which works because the class declares now_ before it.
ProgressBar::ProgressBar(StderrMessages& messages, std::size_t total, TimeSource now)
    : messages_(messages), total_(total), now_(std::move(now)), start_(now_()), lastDraw_(start_) {}

void ProgressBar::Update(std::size_t done) {
    const auto now = now_();
    // The first call draws at once, whatever the time; drawn_ is false until then.
    if (drawn_ && now - lastDraw_ < kRedrawInterval) return;
    Draw(done, now);
}

void ProgressBar::Finish(std::size_t done) {
    Draw(done, now_());
    messages_.EndStatusLine();
}

void ProgressBar::Draw(std::size_t done, Clock::time_point now) {
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    messages_.SetStatusLine(FormatProgress(done, total_, elapsed));
    lastDraw_ = now;
    drawn_ = true;
}
