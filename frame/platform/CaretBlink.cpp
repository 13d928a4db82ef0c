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
    : CaretBlink(pause, std::make_unique<SystemCaretClock>(), nullptr)
{
}

CaretBlink::CaretBlink(std::chrono::milliseconds pause, CaretClock& clock) : CaretBlink(pause, nullptr, &clock)
{
}

CaretBlink::CaretBlink(std::chrono::milliseconds pause, std::unique_ptr<CaretClock> own, CaretClock* given)
    : ownClock_(std::move(own)), clock_(given ? *given : *ownClock_), pause_(pause),
      flashTime_(QApplication::cursorFlashTime()), lastInput_(clock_.Now())
{
    // A desktop whose caret does not blink leaves nothing to stop.
    if (flashTime_ <= 0)
        return;
    connect(qApp, &QApplication::focusChanged, this, &CaretBlink::FollowFocus);
    qApp->installEventFilter(this);
    FollowFocus();
}

CaretBlink::~CaretBlink()
{
    clock_.Cancel();
    if (!blinking_)
        QApplication::setCursorFlashTime(flashTime_);
}

bool CaretBlink::eventFilter(QObject* watched, QEvent* event)
{
    if (IsUserInput(event->type())) {
        // Input comes in bursts: note the time and let the one timer catch up
        // when it fires, instead of restarting it for every event.
        lastInput_ = clock_.Now();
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
        clock_.Cancel();
    else if (!clock_.Pending())
        WaitForThePause();
}

std::chrono::milliseconds CaretBlink::Left() const
{
    using namespace std::chrono;
    return std::max(ceil<milliseconds>(pause_ - (clock_.Now() - lastInput_)), 0ms);
}

void CaretBlink::WaitForThePause()
{
    clock_.WakeAfter(Left(), [this] { PauseEnded(); });
}

void CaretBlink::PauseEnded()
{
    using namespace std::chrono_literals;
    if (Left() > 0ms) {
        WaitForThePause();
        return;
    }
    // Without flashing the text box shows its caret steadily and stops its own timer.
    blinking_ = false;
    QApplication::setCursorFlashTime(0);
}
