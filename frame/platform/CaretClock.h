// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <functional>

// What the caret's pause is timed with: a monotonic time, and one wake-up at a
// time. The program's runs on the system's clock and a toolkit timer; a test's
// moves only when the test moves it.
class CaretClock {
public:
    virtual ~CaretClock() = default;

    virtual std::chrono::nanoseconds Now() const = 0;
    // Calls wake once, delay from now, in place of any wake-up still pending.
    virtual void WakeAfter(std::chrono::milliseconds delay, std::function<void()> wake) = 0;
    virtual void Cancel() = 0;
    virtual bool Pending() const = 0;
};

class SystemCaretClock : public CaretClock {
public:
    SystemCaretClock();

    std::chrono::nanoseconds Now() const override;
    void WakeAfter(std::chrono::milliseconds delay, std::function<void()> wake) override;
    void Cancel() override;
    bool Pending() const override;

private:
    QElapsedTimer sinceStart_;
    QTimer timer_;
    std::function<void()> wake_;
};
