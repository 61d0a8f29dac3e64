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
// by mutex. Wake-ups are kept to those that are needed (the calling
// thread only for the item it hands on next, the workers only when one
// waits for a slot), since items may take only tens of microseconds.
struct Shared {
    explicit Shared(std::size_t window)
        : Window(window), Batch(std::max<std::size_t>(window / 8, 1)), Finished(window, false) {}

    const std::size_t Window;
    const std::size_t Batch;  // finished items that are worth waking the calling thread for
    std::mutex Mutex;
    std::condition_variable ItemFinished;  // the next item to hand on, or the stream ended
    std::condition_variable SlotFree;      // or the run stopped
    std::size_t Fetched = 0;               // items taken from the stream
    std::size_t Delivered = 0;             // items handed on
    std::size_t Worked = 0;                // items finished
    std::size_t FinishedEnd = 0;           // every item before it is finished
    std::size_t WaitingWorkers = 0;        // workers waiting for a free slot
    bool CallerWaiting = false;            // the calling thread waits on ItemFinished
    bool Exhausted = false;                // the stream has no more items
    bool Stopped = false;                  // nothing more is to be fetched
    std::vector<bool> Finished;            // by slot, for the items in the window
};

void Worker(const OrderedWork& work, Shared& shared) {
    std::unique_lock lock(shared.Mutex);
    for (;;) {
        const auto canGoOn = [&] {
            return shared.Stopped || shared.Exhausted ||
                   shared.Fetched - shared.Delivered < shared.Window;
        };
        if (!canGoOn()) {
            ++shared.WaitingWorkers;
            if (shared.CallerWaiting && shared.FinishedEnd > shared.Delivered)
                shared.ItemFinished.notify_one();  // hand on what is done, to free slots
            shared.SlotFree.wait(lock, canGoOn);
            --shared.WaitingWorkers;
        }
        if (shared.Stopped || shared.Exhausted) return;
        const std::size_t index = shared.Fetched;
        const std::size_t slot = index % shared.Window;
        if (!work.Fetch(slot)) {
            shared.Exhausted = true;
            shared.SlotFree.notify_all();  // the other workers end too
            shared.ItemFinished.notify_one();
            return;
        }
        shared.Finished[slot] = false;
        ++shared.Fetched;

        lock.unlock();
        work.Work(slot);
        lock.lock();

        shared.Finished[slot] = true;
        ++shared.Worked;
        if (index != shared.FinishedEnd) continue;  // an earlier item is still in work
        while (shared.FinishedEnd < shared.Fetched &&
               shared.Finished[shared.FinishedEnd % shared.Window])
            ++shared.FinishedEnd;
        // The calling thread hands items on in batches, unless the window
        // is full (the workers wait for it) or the stream has ended.
        if (shared.CallerWaiting && (shared.FinishedEnd - shared.Delivered >= shared.Batch ||
                                     shared.WaitingWorkers > 0 || shared.Exhausted))
            shared.ItemFinished.notify_one();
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

// One thread: each item is fetched, worked on and handed on by the
// calling thread itself, in slot 0, with no worker to hand it to and back.
std::size_t RunInOrderHere(const OrderedWork& work) {
    std::size_t worked = 0;
    std::size_t delivered = 0;
    Clock::time_point lastProgress = Clock::now();
    while (work.Fetch(0)) {
        work.Work(0);
        ++worked;
        ++delivered;
        if (!work.Deliver(0)) break;
        if (work.Progress && Clock::now() - lastProgress >= kProgressInterval) {
            work.Progress(worked);
            lastProgress = Clock::now();
        }
    }
    if (work.Progress) work.Progress(worked);
    return delivered;
}

}  // namespace

std::size_t RunOrderedWork(const OrderedWork& work, unsigned threads, std::size_t window) {
    if (threads <= 1) return RunInOrderHere(work);
    Shared shared(std::max<std::size_t>(window, 1));
    {
        std::vector<std::jthread> workers;  // joined last, after the stop below
        for (unsigned t = 0; t < threads; ++t) workers.emplace_back([&] { Worker(work, shared); });
        const StopOnExit stop(shared);

        std::unique_lock lock(shared.Mutex);
        Clock::time_point lastProgress = Clock::now();
        const auto readyOrEnded = [&] {
            const std::size_t ready = shared.FinishedEnd - shared.Delivered;
            return ready >= shared.Batch || (ready > 0 && shared.WaitingWorkers > 0) ||
                   (shared.Exhausted && (ready > 0 || shared.Delivered == shared.Fetched));
        };
        for (;;) {
            shared.CallerWaiting = true;
            if (work.Progress)
                shared.ItemFinished.wait_until(lock, lastProgress + kProgressInterval,
                                               readyOrEnded);
            else
                shared.ItemFinished.wait(lock, readyOrEnded);
            shared.CallerWaiting = false;
            if (work.Progress && Clock::now() - lastProgress >= kProgressInterval) {
                const std::size_t count = shared.Worked;
                lock.unlock();
                work.Progress(count);
                lock.lock();
                lastProgress = Clock::now();
            }
            if (shared.Exhausted && shared.Delivered == shared.Fetched) break;

            // Every finished item that is next in order, handed on in one go.
            const std::size_t first = shared.Delivered;
            const std::size_t ready = shared.FinishedEnd - first;
            if (ready == 0) continue;
            lock.unlock();
            bool more = true;
            std::size_t delivered = 0;
            while (delivered < ready && more)
                more = work.Deliver((first + delivered++) % shared.Window);
            lock.lock();
            shared.Delivered += delivered;
            if (!more) break;
            if (shared.WaitingWorkers > 0) shared.SlotFree.notify_all();
        }
    }  // stops and joins the workers
    if (work.Progress) work.Progress(shared.Worked);
    return shared.Delivered;
}
