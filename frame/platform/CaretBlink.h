// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

// The text caret blinks while the user works and stands still, shown, once keyboard
// and mouse have been left alone for the pause, as on the common Linux desktops; the
// next input, or the focus coming back, sets it blinking again. A caret that blinks
// for ever would wake an idle program twice a second.
class CaretBlink : public QObject {
public:
    explicit CaretBlink(std::chrono::milliseconds pause = std::chrono::seconds(10));
    ~CaretBlink() override;
    CaretBlink(const CaretBlink&) = delete;
    CaretBlink& operator=(const CaretBlink&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Blink();
    void FollowFocus();
    void PauseEnded();
    std::chrono::milliseconds Left() const;

    const std::chrono::milliseconds pause_;
    // The desktop's flash time, which the caret blinks with.
    const int flashTime_;
    bool blinking_ = true;
    QElapsedTimer sinceInput_;
    // Runs only while a caret blinks in the focus.
    QTimer pauseTimer_;
};
