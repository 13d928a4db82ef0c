// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/platform/CaretClock.h"

#include <QObject>

#include <chrono>
#include <memory>

// The text caret blinks while the user works and stands still, shown, once keyboard
// and mouse have been left alone for the pause, as on the common Linux desktops; the
// next input, or the focus coming back, sets it blinking again. A caret that blinks
// for ever would wake an idle program twice a second.
class CaretBlink : public QObject {
public:
    explicit CaretBlink(std::chrono::milliseconds pause = std::chrono::seconds(10));
    // Timed by the clock given, which must outlive it.
    CaretBlink(std::chrono::milliseconds pause, CaretClock& clock);
    ~CaretBlink() override;
    CaretBlink(const CaretBlink&) = delete;
    CaretBlink& operator=(const CaretBlink&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CaretBlink(std::chrono::milliseconds pause, std::unique_ptr<CaretClock> own, CaretClock* given);
    void Blink();
    void FollowFocus();
    void WaitForThePause();
    void PauseEnded();
    std::chrono::milliseconds Left() const;

    std::unique_ptr<CaretClock> ownClock_;
    CaretClock& clock_;
    const std::chrono::milliseconds pause_;
    // The desktop's flash time, which the caret blinks with.
    const int flashTime_;
    bool blinking_ = true;
    std::chrono::nanoseconds lastInput_;
};
