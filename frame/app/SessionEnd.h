// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/platform/DisplayLoss.h"

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <optional>

// The desktop session ends a program in one of three ways: SIGTERM (or SIGHUP,
// when its terminal goes), the session manager's quit request, or the X server
// going away. Each leaves through the clean-up with exit code 0. SIGINT keeps
// its usual meaning.
//
// A signal asks the event loop to end; when the loop has not taken the request
// within AnswerTime (it may be busy, or blocked for good), the program ends at
// once from the signal handler, with exit code 0 and without the clean-up.
// When the X server has gone, the loop cannot be returned to: the clean-up
// given runs where the toolkit noticed, and the program ends with 0.
class SessionEnd {
public:
    static constexpr unsigned AnswerTime = 1; // seconds

    explicit SessionEnd(std::function<void()> cleanUpInPlace);
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
    static void OnSignal(int);
    static void OnDeadline(int);

    static int wakeFds_[2];
    QSocketNotifier* notifier_ = nullptr;
    std::optional<DisplayLossWatch> displayLoss_;
};
