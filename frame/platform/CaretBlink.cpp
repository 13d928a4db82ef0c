// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/platform/CaretBlink.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace {

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    // A caret that comes into view, as when the user returns to the window, blinks.
    case QEvent::FocusIn:
        return true;
    default:
        return false;
    }
}

// A caret blinks where text can be typed, in the active window.
bool CaretInFocus()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus->testAttribute(Qt::WA_InputMethodEnabled);
}

} // namespace

CaretBlink::CaretBlink(std::chrono::milliseconds pause)
    : pause_(pause), flashTime_(QApplication::cursorFlashTime())
{
    // A desktop whose caret does not blink leaves nothing to stop.
    if (flashTime_ <= 0)
        return;
    // Not a coarse timer, which may fire early and so need a second wake-up.
    pauseTimer_.setTimerType(Qt::PreciseTimer);
    pauseTimer_.setSingleShot(true);
    connect(&pauseTimer_, &QTimer::timeout, this, &CaretBlink::PauseEnded);
    connect(qApp, &QApplication::focusChanged, this, &CaretBlink::FollowFocus);
    qApp->installEventFilter(this);
    sinceInput_.start();
    FollowFocus();
}

CaretBlink::~CaretBlink()
{
    if (!blinking_)
        QApplication::setCursorFlashTime(flashTime_);
}

bool CaretBlink::eventFilter(QObject* watched, QEvent* event)
{
    if (IsUserInput(event->type())) {
        // Input comes in bursts: note the time and let the one timer catch up
        // when it fires, instead of restarting it for every event.
        sinceInput_.start();
        if (!blinking_)
            Blink();
    }
    return QObject::eventFilter(watched, event);
}

void CaretBlink::Blink()
{
    blinking_ = true;
    QApplication::setCursorFlashTime(flashTime_);
    FollowFocus();
}

void CaretBlink::FollowFocus()
{
    // With no caret in view nothing blinks, and nothing needs to wake the program.
    if (!blinking_ || !CaretInFocus())
        pauseTimer_.stop();
    else if (!pauseTimer_.isActive())
        pauseTimer_.start(Left());
}

std::chrono::milliseconds CaretBlink::Left() const
{
    using namespace std::chrono;
    return std::max(ceil<milliseconds>(pause_ - nanoseconds(sinceInput_.nsecsElapsed())), 0ms);
}

void CaretBlink::PauseEnded()
{
    using namespace std::chrono_literals;
    if (const auto left = Left(); left > 0ms) {
        pauseTimer_.start(left);
        return;
    }
    // Without flashing the text box shows its caret steadily and stops its own timer.
    blinking_ = false;
    QApplication::setCursorFlashTime(0);
}
