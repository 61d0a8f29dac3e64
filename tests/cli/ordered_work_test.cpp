// Tests of the ordered work on several threads: items are handed on in
// the order they came in whatever order they finish in, never more than
// the window's worth of items is held, and a refusal stops the run.

#include "ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Items 0 to count - 1; an item's work squares it, after a pause that
// makes every third item finish late, so that the workers finish them out
// of order.
struct Numbers {
    Numbers(std::size_t count, std::size_t window) : Count(count), Slots(window) {}

    OrderedWork Work() {
        OrderedWork work;
        work.Fetch = [this](std::size_t slot) {
            if (Fetched == Count) return false;
            const std::lock_guard lock(Mutex);
            Slots[slot] = {Fetched++, 0};
            MaxHeld = std::max(MaxHeld, Fetched - Delivered.size());
            return true;
        };
        work.Work = [this](std::size_t slot) {
            const std::size_t item = Slots[slot].first;
            if (item % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            Slots[slot].second = item * item;
        };
        work.Deliver = [this](std::size_t slot) {
            const std::lock_guard lock(Mutex);
            Delivered.push_back(Slots[slot]);
            return Delivered.size() != StopAfter;
        };
        return work;
    }

    const std::size_t Count;
    std::size_t StopAfter = 0;  // 0: never
    std::vector<std::pair<std::size_t, std::size_t>> Slots;
    std::mutex Mutex;
    std::size_t Fetched = 0;
    std::size_t MaxHeld = 0;
    std::vector<std::pair<std::size_t, std::size_t>> Delivered;
};

TEST(OrderedWork, DeliversInOrderAndHoldsNoMoreThanTheWindow) {
    struct Case {
        std::size_t count;
        unsigned threads;
        std::size_t window;
    } cases[] = {{0, 2, 4},
                 {1, 1, 1},
                 {100, 1, 3},
                 {500, 2, 8},
                 {500, 4, 4},
                 {300, 9, 16},
                 {200, 2, 1},
                 {5, 2, 256},
                 // Windows large enough that a thread takes several items at a time.
                 {1000, 2, 64},
                 {999, 3, 256},
                 {1001, 2, 33}};
    for (const Case& c : cases) {
        Numbers numbers(c.count, c.window);
        std::size_t lastProgress = 0;
        OrderedWork work = numbers.Work();
        work.Progress = [&](std::size_t done) {
            EXPECT_GE(done, lastProgress);
            lastProgress = done;
        };
        EXPECT_EQ(RunOrderedWork(work, c.threads, c.window), c.count);
        ASSERT_EQ(numbers.Delivered.size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(numbers.Delivered[i].first, i);
            EXPECT_EQ(numbers.Delivered[i].second, i * i);
        }
        EXPECT_LE(numbers.MaxHeld, c.window) << c.count << " items, window " << c.window;
        EXPECT_EQ(lastProgress, c.count);
    }
}

TEST(OrderedWork, ARefusedDeliveryStopsTheRun) {
    Numbers numbers(1000, 8);
    numbers.StopAfter = 10;
    EXPECT_EQ(RunOrderedWork(numbers.Work(), 3, 8), 10u);
    EXPECT_EQ(numbers.Delivered.size(), 10u);
    // Nothing is fetched beyond the window that was in work.
    EXPECT_LE(numbers.Fetched, 10u + 8u);
}

TEST(OrderedWork, AnExceptionFromDeliveryLeavesTheRunWithTheWorkersStopped) {
    // The calling thread also works on items between deliveries: an
    // exception thrown while it hands one on must still end the run, stop
    // and join the workers, and reach the caller.
    for (const unsigned threads : {1u, 2u, 4u}) {
        Numbers numbers(1000, 64);
        OrderedWork work = numbers.Work();
        const auto deliver = work.Deliver;
        work.Deliver = [&](std::size_t slot) {
            if (numbers.Delivered.size() == 20) throw std::runtime_error("disk full");
            return deliver(slot);
        };
        EXPECT_THROW(RunOrderedWork(work, threads, 64), std::runtime_error) << threads;
        EXPECT_EQ(numbers.Delivered.size(), 20u);
        EXPECT_LE(numbers.Fetched, 20u + 64u) << threads;
    }
}

TEST(OrderedWork, OneThreadWorksOnTheCallingThreadAndStopsAtARefusal) {
    // With one thread nothing is handed to a worker and back: every item is
    // worked on by the caller, and a refusal ends the run at once.
    Numbers numbers(1000, 8);
    numbers.StopAfter = 10;
    OrderedWork work = numbers.Work();
    const auto caller = std::this_thread::get_id();
    std::atomic<int> elsewhere = 0;
    const auto square = work.Work;
    work.Work = [&](std::size_t slot) {
        if (std::this_thread::get_id() != caller) ++elsewhere;
        square(slot);
    };
    EXPECT_EQ(RunOrderedWork(work, 1, 8), 10u);
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(numbers.Fetched, 10u);
    ASSERT_EQ(numbers.Delivered.size(), 10u);
    EXPECT_EQ(numbers.Delivered[9].second, 81u);
}

}  // namespace
