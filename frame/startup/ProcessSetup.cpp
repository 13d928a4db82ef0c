// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/ProcessSetup.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace {

// A standard descriptor that the starter closed (2>&-) would be the number the
// next open takes, the X connection's among them: whatever goes to stderr would
// then be written into the X protocol stream. /dev/null keeps each number taken.
void OpenClosedStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is fd itself, those below being open by now.
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened != -1 && opened != fd)
            close(opened);
    }
}

// A write to stderr whose reader has gone (a broken pipe) would end the program
// by SIGPIPE, the toolkit's warnings included; ignored, the write fails and the
// program goes on. MSG_NOSIGNAL would serve sockets only, and the toolkit writes
// with plain write(). The X connection then reports a server gone away as an
// error, which the toolkit handles, instead of a signal. The programs start no
// other program, so no child inherits the ignored signal. Where the starter
// ignores or blocks SIGPIPE itself, its choice stands.
void KeepBrokenPipesQuiet()
{
    struct sigaction current {};
    sigset_t blocked;
    sigemptyset(&blocked);
    if (sigaction(SIGPIPE, nullptr, &current) != 0 || sigprocmask(SIG_BLOCK, nullptr, &blocked) != 0)
        return;
    if (current.sa_handler != SIG_DFL || sigismember(&blocked, SIGPIPE) == 1)
        return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

// glibc gives each thread that allocates a heap of its own, reserving 64 MB of
// addresses for it where it can: under an address-space limit (ulimit -v) that
// takes the room by chance, as the threads happen to start, and a start could
// fail at one limit and succeed at a lower one. The one user-interface thread
// does nearly all the allocating, so the others lose nothing by sharing its heap.
void KeepOneHeap()
{
    mallopt(M_ARENA_MAX, 1);
}

} // namespace

void SetUpTheProcess()
{
    // First: everything after may open a descriptor.
    OpenClosedStandardStreams();
    // Before anything is written, a refusal included.
    KeepBrokenPipesQuiet();
    // Before any thread starts.
    KeepOneHeap();
}
