#include "frame/app/SessionEnd.h"

#include "frame/app/Application.h"

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

int SessionEnd::wakeFds_[2] = {-1, -1};

SessionEnd::SessionEnd()
{
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeFds_) != 0)
        return;
    // A signal handler may only write a byte; the event loop does the rest.
    notifier_ = new QSocketNotifier(wakeFds_[0], QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, [] {
        char byte;
        while (read(wakeFds_[0], &byte, 1) > 0) {
        }
        if (Application)
            Application->Terminate();
    });
    struct sigaction action{};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

SessionEnd::~SessionEnd()
{
    if (!notifier_)
        return;
    signal(SIGTERM, SIG_DFL);
    delete notifier_;
    close(wakeFds_[0]);
    close(wakeFds_[1]);
}

void SessionEnd::OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakeFds_[1], &byte, 1);
}
