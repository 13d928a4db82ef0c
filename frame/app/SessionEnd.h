#pragma once

#include <QObject>
#include <QSocketNotifier>

// The end of the desktop session reaches a program as SIGTERM: it then leaves
// through the same clean-up as a closed window, with exit code 0.
class SessionEnd {
public:
    SessionEnd();
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
    static void OnSignal(int);

    static int wakeFds_[2];
    QSocketNotifier* notifier_ = nullptr;
};
