#pragma once

// A child process that takes one step of work, tells the parent whether
// the step succeeded, and then waits to be killed: for tests of what a
// process killed in the middle of its work leaves behind (Linux). What the
// step must still hold when the child is killed (a lock, a file being
// written) it keeps alive itself, for example on the heap.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

struct PausedChild {
    pid_t Pid = -1;         // -1 when no child could be started
    bool StepDone = false;  // the step reported success
};

inline PausedChild StartPausedChild(const std::function<bool()>& step) {
    int ready[2];
    if (::pipe(ready) != 0) return {};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return {};
    }
    if (child == 0) {
        const char byte = step() ? '1' : '0';
        if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    const bool answered = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    return {child, answered && byte == '1'};
}

// Kills the child with SIGKILL and waits for it to end.
inline void KillPausedChild(const PausedChild& child) {
    ::kill(child.Pid, SIGKILL);
    ::waitpid(child.Pid, nullptr, 0);
}
