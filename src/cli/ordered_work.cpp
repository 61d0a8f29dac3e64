#include "ordered_work.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#include <immintrin.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kProgressInterval = std::chrono::milliseconds(200);

// Tells the processor that the thread waits in a loop.
inline void PauseInSpin() {
#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
    _mm_pause();
#endif
}

// Takes the lock's mutex, trying for some microseconds before sleeping on
// it. The mutex is held only for a microsecond or so at a time (the fetch
// of a few items and some counts), far less than it costs to put a thread
// to sleep and wake it again, during which its processor would stand
// idle.
void LockSoon(std::unique_lock<std::mutex>& lock) {
    constexpr int kTries = 200;  // about 10 to 20 microseconds
    for (int i = 0; i < kTries; ++i) {
        if (lock.try_lock()) return;
        PauseInSpin();
    }
    lock.lock();
}

// What the workers and the calling thread share; every member is guarded
// by mutex. Wake-ups are kept to those that are needed (the calling
// thread only when it has nothing else to do and the next item to hand
// on is finished, the workers only when one waits for a slot), since
// items may take only tens of microseconds.
struct Shared {
    explicit Shared(std::size_t window)
        : Window(window),
          Batch(std::max<std::size_t>(window / 8, 1)),
          Chunk(std::clamp<std::size_t>(window / 16, 1, 4)),
          Finished(window, false) {}

    const std::size_t Window;
    const std::size_t Batch;  // finished items that are worth stopping work to hand on
    const std::size_t Chunk;  // items that a thread takes at a time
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

    bool WindowFull() const { return Fetched - Delivered >= Window; }
    bool CanTake() const { return !Stopped && !Exhausted && !WindowFull(); }

    // Takes up to Chunk next items from the stream into their slots, with
    // the mutex held, as many as the window and the stream allow; returns
    // the index of the first and the number taken, none when the stream
    // has ended (then the waiting workers are woken to end too). Taking a
    // few items at a time takes the mutex that much less often.
    std::size_t Take(const OrderedWork& work, std::size_t& first) {
        first = Fetched;
        std::size_t taken = 0;
        while (taken < Chunk && CanTake()) {
            const std::size_t slot = Fetched % Window;
            if (!work.Fetch(slot)) {
                Exhausted = true;
                SlotFree.notify_all();
                if (CallerWaiting) ItemFinished.notify_one();
                break;
            }
            Finished[slot] = false;
            ++Fetched;
            ++taken;
        }
        return taken;
    }

    // Records count items from first on as finished, with the mutex held,
    // and wakes the calling thread if it waits for them.
    void Finish(std::size_t first, std::size_t count) {
        for (std::size_t i = first; i < first + count; ++i) Finished[i % Window] = true;
        Worked += count;
        if (first != FinishedEnd) return;  // an earlier item is still in work
        while (FinishedEnd < Fetched && Finished[FinishedEnd % Window]) ++FinishedEnd;
        if (CallerWaiting) ItemFinished.notify_one();
    }

    // Works on the items that Take took, without the mutex, and records
    // them as finished.
    void WorkOn(const OrderedWork& work, std::unique_lock<std::mutex>& lock, std::size_t first,
                std::size_t count) {
        lock.unlock();
        for (std::size_t i = first; i < first + count; ++i) work.Work(i % Window);
        LockSoon(lock);
        Finish(first, count);
    }
};

void Worker(const OrderedWork& work, Shared& shared) {
    std::unique_lock lock(shared.Mutex, std::defer_lock);
    LockSoon(lock);
    for (;;) {
        if (!shared.CanTake() && !shared.Stopped && !shared.Exhausted) {
            ++shared.WaitingWorkers;
            // The window is full: the calling thread is to hand on what is
            // done, to free slots.
            if (shared.CallerWaiting && shared.FinishedEnd > shared.Delivered)
                shared.ItemFinished.notify_one();
            shared.SlotFree.wait(
                lock, [&] { return shared.Stopped || shared.Exhausted || !shared.WindowFull(); });
            --shared.WaitingWorkers;
        }
        if (shared.Stopped || shared.Exhausted) return;
        std::size_t first = 0;
        const std::size_t count = shared.Take(work, first);
        if (count == 0) return;
        shared.WorkOn(work, lock, first, count);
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
        // The calling thread is one of the threads: it works on items
        // like the workers, and between them hands on the finished ones.
        std::vector<std::jthread> workers;  // joined last, after the stop below
        for (unsigned t = 1; t < threads; ++t) workers.emplace_back([&] { Worker(work, shared); });
        const StopOnExit stop(shared);

        std::unique_lock lock(shared.Mutex, std::defer_lock);
        LockSoon(lock);
        Clock::time_point lastProgress = Clock::now();
        for (;;) {
            if (work.Progress && Clock::now() - lastProgress >= kProgressInterval) {
                const std::size_t count = shared.Worked;
                lock.unlock();
                work.Progress(count);
                LockSoon(lock);
                lastProgress = Clock::now();
            }
            if (shared.Exhausted && shared.Delivered == shared.Fetched) break;

            // Finished items that are next in order are handed on in
            // batches, or at once when no other item can be taken (the
            // window is full, or the stream has ended).
            const std::size_t ready = shared.FinishedEnd - shared.Delivered;
            const bool canTake = shared.CanTake();
            if (ready >= shared.Batch || (ready > 0 && !canTake)) {
                const std::size_t first = shared.Delivered;
                lock.unlock();
                bool more = true;
                std::size_t delivered = 0;
                while (delivered < ready && more)
                    more = work.Deliver((first + delivered++) % shared.Window);
                LockSoon(lock);
                shared.Delivered += delivered;
                if (!more) break;
                if (shared.WaitingWorkers > 0) shared.SlotFree.notify_all();
                continue;
            }
            if (canTake) {
                std::size_t first = 0;
                const std::size_t count = shared.Take(work, first);
                if (count > 0) shared.WorkOn(work, lock, first, count);
                continue;
            }
            // Nothing to take and nothing to hand on: the next item in
            // order is still in work on a worker.
            shared.CallerWaiting = true;
            const auto nextFinished = [&] {
                return shared.FinishedEnd > shared.Delivered ||
                       (shared.Exhausted && shared.Delivered == shared.Fetched);
            };
            if (work.Progress)
                shared.ItemFinished.wait_until(lock, lastProgress + kProgressInterval,
                                               nextFinished);
            else
                shared.ItemFinished.wait(lock, nextFinished);
            shared.CallerWaiting = false;
        }
    }  // stops and joins the workers
    if (work.Progress) work.Progress(shared.Worked);
    return shared.Delivered;
}
