// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/process/EndingSignals.h"
#include "frame/session/DisplayLoss.h"

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

// The desktop session ends a program in one of three ways: SIGTERM (or SIGHUP,
// when its terminal goes), the session manager's quit request, or the X server
// going away. While this object lives, a signal and the quit request end the
// event loop through the end given, as a closed main window does, so that the
// program leaves through the clean-up with exit code 0; where the loop does not
// answer a signal in time the signal ends the program itself (EndingSignals).
// The X server's going is watched by DisplayLossWatch.
class SessionEnd : public QObject {
public:
    SessionEnd(EndingSignals& endingSignals, std::function<void()> endTheLoop);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EndingSignals& signals_;
    std::function<void()> endTheLoop_;
    std::unique_ptr<QSocketNotifier> notifier_;
    DisplayLossWatch displayLoss_;
};
