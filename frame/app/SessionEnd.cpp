// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/app/SessionEnd.h"

#include "frame/app/Application.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Turns SIGTERM and SIGHUP into an ordinary end of the event loop. The handler starts an alarm and
// writes a byte to a socket pair; the notifier on the other end wakes the loop, which calls
// Terminate. If the process is still there when the alarm fires, OnDeadline ends it.
constexpr std::array<int, 2> EndingSignals{SIGTERM, SIGHUP};

volatile std::sig_atomic_t deadlineSet = 0;

} // namespace

int SessionEnd::wakeFds_[2] = {-1, -1};

SessionEnd::SessionEnd(std::function<void()> cleanUpInPlace)
{
    displayLoss_.emplace([cleanUp = std::move(cleanUpInPlace)] {
        cleanUp();
        std::_Exit(0);
    });
    // Without the pair no handler is installed and notifier_ stays null, which the destructor
    // takes as nothing to undo; the display watch works regardless.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeFds_) != 0)
        return;
    // A signal handler may only write a byte; the event loop does the rest.
    notifier_ = new QSocketNotifier(wakeFds_[0], QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, [] {
        char byte;
        // Reads until the non-blocking socket is empty, as leftover bytes would activate the
        // notifier again.
        while (read(wakeFds_[0], &byte, 1) > 0) {
        }
        if (Application)
            Application->Terminate();
    });
    struct sigaction action{};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    action.sa_handler = OnDeadline;
    sigaction(SIGALRM, &action, nullptr);
    action.sa_handler = OnSignal;
    for (const int signal : EndingSignals)
        sigaction(signal, &action, nullptr);
}

SessionEnd::~SessionEnd()
{
    if (!notifier_)
        return;
    // Once a signal has asked, its deadline stands until the process has gone.
    if (!deadlineSet) {
        for (const int signal : EndingSignals)
            std::signal(signal, SIG_DFL);
        std::signal(SIGALRM, SIG_DFL);
    }
    delete notifier_;
    notifier_ = nullptr;
    close(wakeFds_[0]);
    close(wakeFds_[1]);
    wakeFds_[0] = wakeFds_[1] = -1;
}

void SessionEnd::OnSignal(int)
{
    // A repeated signal must not restart the alarm and so postpone the deadline. This return also
    // keeps a late signal from writing to sockets the destructor has closed.
    if (deadlineSet)
        return;
    deadlineSet = 1;
    alarm(AnswerTime);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakeFds_[1], &byte, 1);
}

void SessionEnd::OnDeadline(int)
{
    // Unlike exit, _exit may be called from a signal handler: it runs no exit handlers or
    // destructors.
    _exit(0);
}
