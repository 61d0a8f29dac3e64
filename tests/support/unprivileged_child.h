#pragma once

// Runs a piece of a test as an ordinary user. What an ordinary user may
// not do (write a read-only file, for one) cannot be seen as root, and the
// tests often run as root: then the piece runs in a forked child that has
// given up root for the user and group nobody (65534). Run by an ordinary
// user, the piece runs in the test process itself.

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

inline constexpr uid_t kNobodyId = 65534;

struct UnprivilegedRun {
    bool Ran = false;  // false: root could not give up its rights (Text says why)
    int Code = -1;     // what the piece returned
    std::string Text;  // what the piece put in its text
};

// True when pieces run in a child as nobody, so that the files they use
// must belong to nobody or be open to everyone.
inline bool RunsAsNobody() {
    return ::geteuid() == 0;
}

inline UnprivilegedRun RunUnprivileged(const std::function<int(std::string&)>& piece) {
    UnprivilegedRun run;
    if (!RunsAsNobody()) {
        run.Ran = true;
        run.Code = piece(run.Text);
        return run;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        run.Text = "pipe failed";
        return run;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        run.Text = "fork failed";
        return run;
    }
    if (child == 0) {
        ::close(fds[0]);
        std::string text;
        int code = 125;  // could not give up root
        if (::setgroups(0, nullptr) == 0 && ::setgid(kNobodyId) == 0 && ::setuid(kNobodyId) == 0 &&
            ::geteuid() == kNobodyId) {
            code = piece(text);
        } else {
            text = "cannot become the user nobody";
        }
        const char* data = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            const ssize_t written = ::write(fds[1], data, left);
            if (written <= 0) break;
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        ::_exit(code);
    }
    ::close(fds[1]);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0)
        run.Text.append(buffer, static_cast<std::size_t>(got));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) {
        run.Text = "the child ended abnormally";
        return run;
    }
    run.Code = WEXITSTATUS(status);
    run.Ran = run.Code != 125;
    return run;
}
