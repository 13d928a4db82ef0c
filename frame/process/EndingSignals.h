// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <csignal>

// SIGTERM, and SIGHUP when the terminal goes, are how a desktop session asks a
// program to end. From construction until the process has gone neither takes its
// default action, which would kill the program, unless the program's starter
// ignored it (nohup, or a SIGTERM ignored on purpose): that one stays ignored.
// SIGINT keeps its usual meaning.
//
// While the event loop listens (from Listen to StopListening), a signal asks it
// to end through a descriptor that it watches; when the program has not ended
// within AnswerTime (the loop may be busy, or blocked for good), it ends at once
// from the signal handler. While nothing listens (before the toolkit is up, and
// once the clean-up is done) a signal ends the program at once. Ending at once
// means _exit with the code set by SetExitCode.
class EndingSignals {
public:
    static constexpr unsigned AnswerTime = 1; // seconds

    EndingSignals();
    // SIGALRM, which carries the deadline, gets back what it had. The ending
    // signals keep their handler: the process is about to leave, and the default
    // action would turn its exit code into the signal's.
    ~EndingSignals();
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

    // The descriptor that becomes readable when a signal asks the program to
    // end; -1 after one line on stderr where it cannot be made, and then a
    // signal ends the program at once.
    int Listen();
    void StopListening();

    // What the program leaves with when a signal ends it at once: 0, or the
    // code of a program that has already failed.
    void SetExitCode(int code);
    int ExitCode() const;

private:
    struct sigaction inheritedAlarm_{};
    int fds_[2] = {-1, -1};
};
