#include "ordered_work.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kProgressInterval = std::chrono::milliseconds(200);

// What the workers and the calling thread share; every member is guarded
// by mutex.
struct Shared {
    explicit Shared(std::size_t window) : Window(window), Finished(window, false) {}

    const std::size_t Window;
    std::mutex Mutex;
    std::condition_variable ItemFinished;  // or the stream ended
    std::condition_variable SlotFree;      // or the run stopped
    std::size_t Fetched = 0;               // items taken from the stream
    std::size_t Delivered = 0;             // items handed on
    std::size_t Worked = 0;                // items finished
    bool Exhausted = false;                // the stream has no more items
    bool Stopped = false;                  // nothing more is to be fetched
    std::vector<bool> Finished;            // by slot, for the items in the window
};

void Worker(const OrderedWork& work, Shared& shared) {
    for (;;) {
        std::size_t slot = 0;
        {
            std::unique_lock lock(shared.Mutex);
            shared.SlotFree.wait(lock, [&] {
                return shared.Stopped || shared.Exhausted ||
                       shared.Fetched - shared.Delivered < shared.Window;
            });
            if (shared.Stopped || shared.Exhausted) return;
            slot = shared.Fetched % shared.Window;
            if (!work.Fetch(slot)) {
                shared.Exhausted = true;
                shared.SlotFree.notify_all();  // the other workers end too
                shared.ItemFinished.notify_all();
                return;
            }
            shared.Finished[slot] = false;
            ++shared.Fetched;
        }
        work.Work(slot);
        {
            const std::lock_guard lock(shared.Mutex);
            shared.Finished[slot] = true;
            ++shared.Worked;
        }
        shared.ItemFinished.notify_all();
    }
}

// Stops the workers when the calling thread leaves the run, also by an
// exception from deliver or progress, so that they can be joined.
class StopOnExit {
public:
    explicit StopOnExit(Shared& shared) : shared_(shared) {}
    ~StopOnExit() {
        {
            const std::lock_guard lock(shared_.Mutex);
            shared_.Stopped = true;
        }
        shared_.SlotFree.notify_all();
    }
    StopOnExit(const StopOnExit&) = delete;
    StopOnExit& operator=(const StopOnExit&) = delete;

private:
    Shared& shared_;
};

}  // namespace

std::size_t RunOrderedWork(const OrderedWork& work, unsigned threads, std::size_t window) {
    Shared shared(std::max<std::size_t>(window, 1));
    {
        std::vector<std::jthread> workers;  // joined last, after the stop below
        for (unsigned t = 0; t < std::max(threads, 1u); ++t)
            workers.emplace_back([&] { Worker(work, shared); });
        const StopOnExit stop(shared);

        std::unique_lock lock(shared.Mutex);
        Clock::time_point lastProgress = Clock::now();
        for (;;) {
            const auto ready = [&] {
                return shared.Delivered < shared.Fetched &&
                       shared.Finished[shared.Delivered % shared.Window];
            };
            const auto ended = [&] {
                return shared.Exhausted && shared.Delivered == shared.Fetched;
            };
            if (work.Progress) {
                shared.ItemFinished.wait_until(lock, lastProgress + kProgressInterval,
                                               [&] { return ready() || ended(); });
                if (Clock::now() - lastProgress >= kProgressInterval) {
                    const std::size_t count = shared.Worked;
                    lock.unlock();
                    work.Progress(count);
                    lock.lock();
                    lastProgress = Clock::now();
                }
            } else {
                shared.ItemFinished.wait(lock, [&] { return ready() || ended(); });
            }
            if (ended()) break;
            if (!ready()) continue;

            const std::size_t slot = shared.Delivered % shared.Window;
            lock.unlock();
            const bool more = work.Deliver(slot);
            lock.lock();
            ++shared.Delivered;
            shared.SlotFree.notify_all();
            if (!more) break;
        }
    }  // stops and joins the workers
    if (work.Progress) work.Progress(shared.Worked);
    return shared.Delivered;
}
