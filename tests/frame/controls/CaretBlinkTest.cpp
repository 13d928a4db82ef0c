// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/Memo.h"
#include "frame/platform/CaretBlink.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimerEvent>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A clock that moves only when the test moves it, firing its wake-up on the way.
class TestClock : public CaretClock {
public:
    std::chrono::nanoseconds Now() const override { return now_; }
    void WakeAfter(std::chrono::milliseconds delay, std::function<void()> wake) override
    {
        due_ = now_ + delay;
        wake_ = std::move(wake);
    }
    void Cancel() override { due_.reset(); }
    bool Pending() const override { return due_.has_value(); }

    void Advance(std::chrono::nanoseconds by)
    {
        const auto until = now_ + by;
        while (due_ && *due_ <= until) {
            now_ = *due_;
            due_.reset();
            wake_();
        }
        now_ = until;
    }

private:
    std::chrono::nanoseconds now_{1'000'000'000};
    std::optional<std::chrono::nanoseconds> due_;
    std::function<void()> wake_;
};

// A toolkit timer and the object it ticks for.
struct Timer {
    QObject* object;
    QAbstractEventDispatcher::TimerInfo info;
};

// The toolkit timers registered for an object and everything it owns.
std::vector<Timer> TimersWithin(QObject& object)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    std::vector<Timer> timers;
    QList<QObject*> objects = object.findChildren<QObject*>();
    objects.prepend(&object);
    for (QObject* o : objects)
        for (const auto& info : dispatcher->registeredTimers(o))
            timers.push_back({o, info});
    return timers;
}

// A focused text box below a button in an active window, on a desktop whose caret flashes
// every 200 ms; the pause before the caret stands still is shortened to match. Time
// passes only on the test's clock, so nothing waits.
class CaretBlinkTest : public testing::Test {
protected:
    static constexpr int flashTime = 200;
    static constexpr std::chrono::milliseconds pause = 800ms;

    void SetUp() override
    {
        QApplication::setCursorFlashTime(flashTime);
        window_.resize(200, 132);
        button_->setGeometry(8, 3, 75, 25);
        memo_->SetBounds(0, 32, 200, 100);
        memo_->Lines().SetStrings({"Memo1"});
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        memo_->setFocus();
    }

    void TearDown() override { QApplication::setCursorFlashTime(0); }

    // Whether the caret is drawn now: the text colour at the insertion point,
    // which lies on the empty second line, so no letter is there.
    bool CaretShown()
    {
        const QImage picture = memo_->viewport()->grab().toImage();
        const QRect at = memo_->cursorRect() & picture.rect();
        const QColor text = memo_->palette().color(QPalette::Text);
        for (int y = at.top(); y <= at.bottom(); ++y)
            for (int x = at.left(); x <= at.right(); ++x)
                if (picture.pixelColor(x, y) == text)
                    return true;
        return false;
    }

    // The text box's blink: a timer at half the flash time, each tick turning the caret.
    std::optional<Timer> BlinkTimer()
    {
        for (const Timer& timer : TimersWithin(*memo_))
            if (timer.info.interval == flashTime / 2)
                return timer;
        return std::nullopt;
    }

    // Blinking: the box's blink timer runs, and its ticks turn the caret off and on.
    void ExpectBlinking()
    {
        EXPECT_EQ(QApplication::cursorFlashTime(), flashTime);
        const auto timer = BlinkTimer();
        ASSERT_TRUE(timer) << "no blink";
        const bool before = CaretShown();
        QTimerEvent tick(timer->info.timerId);
        QCoreApplication::sendEvent(timer->object, &tick);
        EXPECT_NE(CaretShown(), before) << "the caret did not turn";
        QCoreApplication::sendEvent(timer->object, &tick);
        EXPECT_EQ(CaretShown(), before) << "the caret did not turn back";
    }

    // Standing still: shown, with no blink timer and no wake-up of the caret's own.
    void ExpectStill()
    {
        EXPECT_FALSE(BlinkTimer()) << "still blinking";
        EXPECT_FALSE(clock_.Pending());
        EXPECT_TRUE(CaretShown());
    }

    void PassThePause()
    {
        clock_.Advance(pause);
        ASSERT_EQ(QApplication::cursorFlashTime(), 0);
    }

    TestClock clock_;
    QWidget window_;
    QPushButton* button_ = new QPushButton("Button1", &window_);
    TMemo* memo_ = new TMemo(&window_);
};

TEST_F(CaretBlinkTest, StandsStillShownAfterThePauseAndBlinksAgainAtTheNextInput)
{
    struct Case {
        const char* name;
        std::function<void(TMemo&)> input;
    };
    const std::array cases{
        Case{"a key", [](TMemo& memo) { QTest::keyClick(&memo, Qt::Key_Shift); }},
        Case{"a click", [](TMemo& memo) { QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, memo.cursorRect().center()); }},
        Case{"the mouse moving", [](TMemo& memo) {
                 // Through two points, so that the pointer moves wherever it was.
                 QTest::mouseMove(memo.viewport(), QPoint(40, 60));
                 QTest::mouseMove(memo.viewport(), QPoint(60, 60));
             }},
        Case{"the focus coming back", [](TMemo& memo) {
                 memo.clearFocus();
                 memo.setFocus();
             }},
    };
    const CaretBlink blink(pause, clock_);
    ExpectBlinking();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassThePause();
        ExpectStill();
        c.input(*memo_);
        ExpectBlinking();
        EXPECT_TRUE(clock_.Pending());
    }
}

TEST_F(CaretBlinkTest, ThePauseCountsFromTheLastInput)
{
    const CaretBlink blink(pause, clock_);
    clock_.Advance(pause * 3 / 4);
    QTest::keyClick(memo_, Qt::Key_Shift);
    // Past the end of a pause counted from the start, well inside one counted from the key.
    clock_.Advance(pause / 2);
    ExpectBlinking();
    EXPECT_TRUE(clock_.Pending());
    // And not a moment longer than the pause from the key.
    clock_.Advance(pause / 2 - 1ns);
    EXPECT_EQ(QApplication::cursorFlashTime(), flashTime);
    clock_.Advance(1ns);
    EXPECT_EQ(QApplication::cursorFlashTime(), 0);
    ExpectStill();
}

TEST_F(CaretBlinkTest, NothingWakesTheProgramWhileNoCaretIsInTheFocus)
{
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    QWidget otherProgram;
    const std::array cases{
        Case{"a button focused", [&] { button_->setFocus(); }},
        Case{"no window of ours active", [&] {
                 otherProgram.show();
                 otherProgram.activateWindow();
                 ASSERT_TRUE(QTest::qWaitForWindowActive(&otherProgram));
             }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memo_->setFocus();
        const CaretBlink blink(pause, clock_);
        EXPECT_TRUE(clock_.Pending());
        c.leave();
        EXPECT_FALSE(clock_.Pending());
        EXPECT_TRUE(TimersWithin(window_).empty());
    }
}

TEST_F(CaretBlinkTest, LeavesACaretAloneThatTheDesktopDoesNotBlink)
{
    QApplication::setCursorFlashTime(0);
    {
        const CaretBlink blink(pause, clock_);
        QTest::keyClick(memo_, Qt::Key_Shift);
        EXPECT_EQ(QApplication::cursorFlashTime(), 0);
        ExpectStill();
    }
    EXPECT_EQ(QApplication::cursorFlashTime(), 0);
}

TEST_F(CaretBlinkTest, GivesTheDesktopsFlashTimeBackWhenItEnds)
{
    {
        const CaretBlink blink(pause, clock_);
        PassThePause();
    }
    ExpectBlinking();
}

// The program's clock, on the toolkit's timer: the one test here that lets time pass.
TEST(SystemCaretClock, WakesOnceAfterTheDelay)
{
    SystemCaretClock clock;
    int woken = 0;
    const auto start = clock.Now();
    clock.WakeAfter(1ms, [&] { ++woken; });
    EXPECT_TRUE(clock.Pending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return woken > 0; }, 5000));
    EXPECT_GE(clock.Now() - start, 1ms);
    EXPECT_FALSE(clock.Pending());
    EXPECT_EQ(woken, 1);
}

} // namespace
