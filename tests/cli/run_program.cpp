/*
 * Starts a child process with its standard output and standard error on two separate channels,
 * drains both until each has ended, then reaps the child and turns its wait status into one
 * number. The parent must close its own write ends before reading, because a pipe reports its end
 * only once no writer is left. Reading comes before waiting, since a child that has filled a pipe
 * blocks until it is emptied.
 */
#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace {

// Reads errno, so it must directly follow the call it judges.
void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string(what) + " failed, errno " + std::to_string(errno));
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      bool errOnTerminal) {
    int outPipe[2];
    int errFds[2];  // [0] read end (or pty master), [1] write end (or pty slave)
    Check(::pipe2(outPipe, O_CLOEXEC) == 0, "pipe2");
    if (errOnTerminal)
        Check(::openpty(&errFds[0], &errFds[1], nullptr, nullptr, nullptr) == 0, "openpty");
    else
        Check(::pipe2(errFds, O_CLOEXEC) == 0, "pipe2");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The copies made by dup2 do not inherit close-on-exec, so descriptors 1 and 2 stay open in
    // the new program.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errFds[0]);

    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of argvStrings, which must therefore be complete by now and
    // outlive the spawn.
    for (std::string& s : argvStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errFds[1]);
    if (spawned != 0) {
        ::close(outPipe[0]);
        ::close(errFds[0]);
        // posix_spawn returns its error number instead of setting errno, where Check looks for it.
        errno = spawned;
        Check(false, "posix_spawn");
    }

    ProgramRun run;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errFds[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.Out, &run.Err};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            Check(false, "poll");
        }
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, a hang-up without data included, since the read is what
            // reveals the end.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[65536];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // End of the pipe; a pty master reports EIO once the slave closes.
                ::close(fds[i].fd);
                // poll skips negative descriptors, so the other channel can go on alone.
                fds[i].fd = -1;
                --open;
            }
        }
    }

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // An exit with status 3 gives 3; an end by signal 6 gives 134.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}
