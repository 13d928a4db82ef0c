// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/process/EndingSignals.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 2> Ending{SIGTERM, SIGHUP};

// All the handlers read; a handler may run on any of the toolkit's threads.
volatile std::sig_atomic_t wakeFd = -1;
volatile std::sig_atomic_t deadlineSet = 0;
volatile std::sig_atomic_t exitCode = 0;

void OnEndingSignal(int)
{
    const int fd = wakeFd;
    if (fd < 0)
        _exit(exitCode);
    if (deadlineSet)
        return;
    deadlineSet = 1;
    // The handler may only write a byte; the event loop does the rest.
    const int saved = errno;
    alarm(EndingSignals::AnswerTime);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
    errno = saved;
}

void OnDeadline(int)
{
    _exit(exitCode);
}

void Install(int signal, void (*handler)(int))
{
    struct sigaction action{};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    action.sa_handler = handler;
    sigaction(signal, &action, nullptr);
}

// The standard streams' numbers may be free when the program starts; they are not
// for this pair to take.
int AboveTheStandardStreams(int fd)
{
    if (fd > STDERR_FILENO)
        return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    return moved;
}

} // namespace

EndingSignals::EndingSignals()
{
    exitCode = 0;
    deadlineSet = 0;
    sigaction(SIGALRM, nullptr, &inheritedAlarm_);
    Install(SIGALRM, OnDeadline);
    for (const int signal : Ending) {
        struct sigaction inherited{};
        sigaction(signal, nullptr, &inherited);
        if (inherited.sa_handler != SIG_IGN)
            Install(signal, OnEndingSignal);
    }
}

EndingSignals::~EndingSignals()
{
    StopListening();
    // The clean-up that a deadline guarded is over.
    alarm(0);
    deadlineSet = 0;
    sigaction(SIGALRM, &inheritedAlarm_, nullptr);
}

int EndingSignals::Listen()
{
    if (fds_[0] >= 0)
        return fds_[0];
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) == 0) {
        fds_[0] = AboveTheStandardStreams(fds[0]);
        fds_[1] = AboveTheStandardStreams(fds[1]);
    }
    if (fds_[0] < 0 || fds_[1] < 0) {
        std::fprintf(stderr, "cannot watch for the session's end (%s): SIGTERM and SIGHUP end the program at once\n",
                     std::strerror(errno));
        StopListening();
        return -1;
    }
    wakeFd = fds_[1];
    return fds_[0];
}

void EndingSignals::StopListening()
{
    wakeFd = -1;
    for (int& fd : fds_) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

void EndingSignals::SetExitCode(int code)
{
    exitCode = code;
}

int EndingSignals::ExitCode() const
{
    return exitCode;
}
