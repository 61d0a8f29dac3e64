#pragma once

// Work on a stream of items on several threads, handed on in the order
// the items came in, with only a bounded window of items in memory at a
// time: a thread takes the next item only while fewer than `window` items
// wait to be handed on, so memory stays the same however many items the
// stream holds.
//
// The items live in the caller's window of slots (0 to window - 1); the
// functions are told the slot.
//   fetch(slot)   fills the slot with the next item, or returns false when
//                 there are no more; called by one thread at a time.
//   work(slot)    processes the item in the slot; called on the workers
//                 and on the calling thread, for different slots at the
//                 same time; must not throw.
//   deliver(slot) hands a finished item on; called on the calling thread,
//                 in the order the items were fetched. Returning false
//                 stops the run: nothing more is fetched, the items in
//                 work are finished but not delivered.
//   progress(n)   when given, called on the calling thread with the number
//                 of items worked on, a few times a second and at the end.

#include <cstddef>
#include <functional>

struct OrderedWork {
    std::function<bool(std::size_t)> Fetch;
    std::function<void(std::size_t)> Work;
    std::function<bool(std::size_t)> Deliver;
    std::function<void(std::size_t)> Progress;
};

// Runs work on `threads` threads with `window` slots (at least one): the
// calling thread and threads - 1 workers, the calling thread also handing
// the finished items on, so that `threads` threads are busy in all. With
// one thread (or 0) there are no workers: the calling thread fetches,
// works on and hands on each item itself, in slot 0. Returns the number of
// items delivered.
std::size_t RunOrderedWork(const OrderedWork& work, unsigned threads, std::size_t window);
