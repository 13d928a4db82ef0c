// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "QtPrinters.h"
#include "RecordingApplication.h"
#include "TestForm.h"

#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

// Checks when an error raised in a running window becomes a box, which text and owner the box
// gets, and that the program keeps working afterwards. The errors come from click handlers,
// paints, queued calls and a direct call of ShowException. RecordingApplication collects the
// boxes, so none has to be closed. A click error is reported at once, but a paint error only when
// events are next processed, so the paint tests repaint, process events and then count.
TEST(ErrorBox, ClickHandlerErrorIsShownAndTheLoopGoesOn)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        const char* text; // nullptr: no box
    };
    const std::array<Case, 3> cases{{
        {"error", [] { throw EInvalidGraphic(std::string(Messages::InvalidBitmap)); }, "ビットマップイメージが不正です."},
        {"silent", [] { throw EAbort("not shown"); }, nullptr},
        {"not an exception class", [] { throw 42; }, "int 型の例外が発生しました."},
    }};
    for (const Case& c : cases) {
        RecordingApplication app;
        TTestForm form;
        LoadForm(form);
        ASSERT_TRUE(ShowActive(form)) << c.name;
        form.Action = [&](TObject*) { c.raise(); };

        // The second click shows that the handler is still reached after the first one threw: two
        // calls, and two boxes unless the error is silent.
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QTest::mouseClick(form.Button1, Qt::LeftButton);

        EXPECT_EQ(form.Calls.size(), 2u) << c.name;
        ASSERT_EQ(app.Boxes.size(), c.text ? 2u : 0u) << c.name;
        for (const RecordingApplication::Box& box : app.Boxes) {
            EXPECT_EQ(box.caption, QString::fromStdString(app.App().Title())) << c.name;
            // The silent case has a null text but never gets here, as its list of boxes is empty.
            EXPECT_EQ(box.text, QString::fromUtf8(c.text)) << c.name;
            EXPECT_EQ(box.owner, &form) << c.name;
        }
        EXPECT_TRUE(form.isVisible()) << c.name;
    }
}

// A shown window whose paint box fails to paint on request.
class PaintErrorBox : public testing::Test {
protected:
    void SetUp() override
    {
        LoadForm(form);
        ASSERT_TRUE(ShowActive(form));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Lets the paints of the first showing finish, so that a test counts only the paints it
        // asks for.
        QCoreApplication::processEvents();
        ASSERT_TRUE(app.Boxes.empty());
    }

    // Declared before the form, so the form is destroyed first, while the application still
    // exists.
    RecordingApplication app;
    TTestForm form{"TPaintForm"};
};

TEST_F(PaintErrorBox, IsShownAfterThePaintAndTheLoopGoesOn)
{
    form.PaintBox1->ThrowOnPaint = true;
    const int paints = form.PaintBox1->Paints;
    // repaint() paints before it returns, so the count has risen by exactly one while the box is
    // still pending.
    form.PaintBox1->repaint();
    EXPECT_EQ(form.PaintBox1->Paints, paints + 1);
    EXPECT_TRUE(app.Boxes.empty()) << "the box came during the paint";

    QCoreApplication::processEvents();
    ASSERT_EQ(app.Boxes.size(), 1u);
    EXPECT_EQ(app.Boxes[0].caption, "Frametest");
    EXPECT_EQ(app.Boxes[0].text, QString::fromUtf8("ビットマップイメージが不正です."));
    EXPECT_EQ(app.Boxes[0].owner, &form);

    // Switched off before the click, since pressing a button can bring further paints.
    form.PaintBox1->ThrowOnPaint = false;
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    ASSERT_EQ(form.Calls.size(), 1u);
    EXPECT_EQ(form.Calls[0].handler, "Button1Click");
    EXPECT_EQ(app.Boxes.size(), 1u);
}

TEST(ErrorBox, WhatEscapesTheLoopsOwnStepIsShownWithTheApplicationAsSender)
{
    RecordingApplication app;
    TTestForm form;
    LoadForm(form);
    ASSERT_TRUE(ShowActive(form));
    // Queued calls run from the event loop itself and not inside a handler of the form. Of the two
    // errors only the int gives a box, so one is expected; EAbort stays silent here too.
    QMetaObject::invokeMethod(qApp, [] { throw 7; }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(qApp, [] { throw EAbort("not shown"); }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    ASSERT_EQ(app.Boxes.size(), 1u);
    EXPECT_EQ(app.Boxes[0].text, QString::fromUtf8("int 型の例外が発生しました."));

    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(form.Calls.size(), 1u);
}

TEST_F(PaintErrorBox, PaintsThatFailBeforeTheBoxShowsAddNoSecondBox)
{
    form.PaintBox1->ThrowOnPaint = true;
    form.PaintBox1->repaint();
    // Two failures before events are processed share the one pending box.
    form.PaintBox1->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(app.Boxes.size(), 1u);

    // Once that box is gone, a new failure is reported again.
    form.PaintBox1->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(app.Boxes.size(), 2u);
}

TEST(ErrorBox, BelongsToTheActiveWindowElseToTheShownMainWindow)
{
    RecordingApplication app;
    TTestForm* main = nullptr;
    app.App().CreateForm(main);
    const auto report = [&app] { app.App().ShowException(std::make_exception_ptr(EInvalidGraphic("x"))); };

    report(); // not shown yet, as during start-up
    ASSERT_TRUE(ShowActive(*main));
    TTestForm other;
    LoadForm(other);
    ASSERT_TRUE(ShowActive(other));
    report();
    // With no active window left, the owner falls back to the main form, which is shown by now.
    QApplication::setActiveWindow(nullptr);
    report();

    ASSERT_EQ(app.Boxes.size(), 3u);
    EXPECT_EQ(app.Boxes[0].owner, nullptr);
    EXPECT_EQ(app.Boxes[1].owner, &other);
    EXPECT_EQ(app.Boxes[2].owner, main);
}

} // namespace
