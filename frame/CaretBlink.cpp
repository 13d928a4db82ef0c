#include "CaretBlink.h"

#include <QApplication>
#include <QEvent>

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
    qApp->installEventFilter(this);
    sinceInput_.start();
    pauseTimer_.start(pause_);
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
    pauseTimer_.start(pause_);
}

void CaretBlink::PauseEnded()
{
    using namespace std::chrono;
    const auto left = pause_ - nanoseconds(sinceInput_.nsecsElapsed());
    if (left >= 1ms) {
        pauseTimer_.start(ceil<milliseconds>(left));
        return;
    }
    // Without flashing the text box shows its caret steadily and stops its own timer.
    blinking_ = false;
    QApplication::setCursorFlashTime(0);
}
