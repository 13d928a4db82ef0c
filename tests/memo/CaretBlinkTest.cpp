// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/Memo.h"
#include "frame/platform/CaretBlink.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

using namespace std::chrono_literals;

// Counts the timer events that reach an object or anything it owns (the caret's
// blinks, for a text box), or any object at all.
class TickCounter : public QObject {
public:
    explicit TickCounter(const QObject* within = nullptr) : within_(within) { qApp->installEventFilter(this); }
    int ticks = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            for (const QObject* o = watched; o; o = within_ ? o->parent() : nullptr)
                ticks += !within_ || o == within_;
        return false;
    }

private:
    const QObject* within_;
};

// A focused text box below a button in an active window, on a desktop whose caret flashes
// every 200 ms; the pause before the caret stands still is shortened to match.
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

    // Blinking: the box gets timer events and the caret goes out within a flash.
    void ExpectBlinking()
    {
        const int before = ticks_.ticks;
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticks_.ticks > before; }, flashTime)) << "no blink";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !CaretShown(); }, flashTime)) << "the caret never went out";
    }

    // Standing still: shown, and over several flashes no timer event reaches the box.
    void ExpectStill()
    {
        const int before = ticks_.ticks;
        QTest::qWait(flashTime * 3);
        EXPECT_EQ(ticks_.ticks, before);
        EXPECT_TRUE(CaretShown());
    }

    void WaitForThePause()
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::cursorFlashTime() == 0; }, int(pause.count()) * 5));
    }

    QWidget window_;
    QPushButton* button_ = new QPushButton("Button1", &window_);
    TMemo* memo_ = new TMemo(&window_);
    TickCounter ticks_{memo_};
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
    const CaretBlink blink(pause);
    ExpectBlinking();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaitForThePause();
        ExpectStill();
        c.input(*memo_);
        EXPECT_EQ(QApplication::cursorFlashTime(), flashTime);
        ExpectBlinking();
    }
}

TEST_F(CaretBlinkTest, ThePauseCountsFromTheLastInput)
{
    const CaretBlink blink(pause);
    QTest::qWait(int(pause.count()) * 3 / 4);
    QTest::keyClick(memo_, Qt::Key_Shift);
    // Past the end of a pause counted from the start, well inside one counted from the key.
    QTest::qWait(int(pause.count()) / 2);
    ExpectBlinking();
    WaitForThePause();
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
        const CaretBlink blink(pause);
        c.leave();
        TickCounter anything;
        QTest::qWait(int(pause.count()) + flashTime * 3);
        EXPECT_EQ(anything.ticks, 0);
    }
}

TEST_F(CaretBlinkTest, LeavesACaretAloneThatTheDesktopDoesNotBlink)
{
    QApplication::setCursorFlashTime(0);
    {
        const CaretBlink blink(pause);
        QTest::keyClick(memo_, Qt::Key_Shift);
        EXPECT_EQ(QApplication::cursorFlashTime(), 0);
        ExpectStill();
    }
    EXPECT_EQ(QApplication::cursorFlashTime(), 0);
}

TEST_F(CaretBlinkTest, GivesTheDesktopsFlashTimeBackWhenItEnds)
{
    {
        const CaretBlink blink(pause);
        WaitForThePause();
    }
    EXPECT_EQ(QApplication::cursorFlashTime(), flashTime);
    ExpectBlinking();
}

} // namespace
