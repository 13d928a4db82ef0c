// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/platform/CaretClock.h"

SystemCaretClock::SystemCaretClock()
{
    sinceStart_.start();
    // Not a coarse timer, which may fire early and so need a second wake-up.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { wake_(); });
}

std::chrono::nanoseconds SystemCaretClock::Now() const
{
    return std::chrono::nanoseconds(sinceStart_.nsecsElapsed());
}

void SystemCaretClock::WakeAfter(std::chrono::milliseconds delay, std::function<void()> wake)
{
    wake_ = std::move(wake);
    timer_.start(delay);
}

void SystemCaretClock::Cancel()
{
    timer_.stop();
}

bool SystemCaretClock::Pending() const
{
    return timer_.isActive();
}
