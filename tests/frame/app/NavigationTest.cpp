// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "RecordingApplication.h"
#include "TestForm.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The test window's tab order: Button1 (0), Button3 (1, no tab stop), Button2 (2).
class NavigationTest : public testing::Test {
protected:
    void SetUp() override
    {
        LoadForm(form);
        // Qt reports a focus widget only for the active window, so without this wait every focus
        // check would fail.
        ASSERT_TRUE(ShowActive(form));
    }

    // Focuses the button and presses the key on whatever has the focus then.
    void Press(TButton* start, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        start->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), start);
        // Cleared for each key, so that the calls counted afterwards come from this key alone.
        form.Calls.clear();
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Declared before the form so that it outlives it.
    RecordingApplication app;
    TTestForm form;
};

using Member = TButton* TTestForm::*;

// The focused control's name, so that a failure reads as names.
std::string FocusedName()
{
    // Casts across from the widget to the control side of the same object. With no focus, or with
    // a widget that is no TControl, the result is null and the name reads "nothing".
    const auto* control = dynamic_cast<const TControl*>(QApplication::focusWidget());
    return control ? control->Name() : "nothing";
}

// Tab and the arrow keys walk the same order but treat tab stops differently. From Button1, Tab
// passes over Button3 and lands on Button2, while Right stops at Button3. Both wrap at the ends.
TEST_F(NavigationTest, KeysMoveTheFocusInTabOrderAndWrap)
{
    struct Case {
        const char* name;
        // Pointers to members let the table name the buttons without holding the pointers of one
        // particular form.
        Member start;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Member focus;
    };
    const std::array<Case, 14> cases{{
        {"Tab", &TTestForm::Button1, Qt::Key_Tab, Qt::NoModifier, &TTestForm::Button2},
        {"Tab wraps", &TTestForm::Button2, Qt::Key_Tab, Qt::NoModifier, &TTestForm::Button1},
        {"Shift+Tab", &TTestForm::Button2, Qt::Key_Tab, Qt::ShiftModifier, &TTestForm::Button1},
        {"Shift+Tab wraps", &TTestForm::Button1, Qt::Key_Tab, Qt::ShiftModifier, &TTestForm::Button2},
        {"Ctrl+Tab", &TTestForm::Button1, Qt::Key_Tab, Qt::ControlModifier, &TTestForm::Button1},
        {"Alt+Tab", &TTestForm::Button1, Qt::Key_Tab, Qt::AltModifier, &TTestForm::Button1},
        {"Right reaches a control without tab stop", &TTestForm::Button1, Qt::Key_Right, Qt::NoModifier,
         &TTestForm::Button3},
        {"Down", &TTestForm::Button3, Qt::Key_Down, Qt::NoModifier, &TTestForm::Button2},
        {"Right wraps", &TTestForm::Button2, Qt::Key_Right, Qt::NoModifier, &TTestForm::Button1},
        {"Left wraps", &TTestForm::Button1, Qt::Key_Left, Qt::NoModifier, &TTestForm::Button2},
        {"Up", &TTestForm::Button2, Qt::Key_Up, Qt::NoModifier, &TTestForm::Button3},
        {"Left", &TTestForm::Button3, Qt::Key_Left, Qt::NoModifier, &TTestForm::Button1},
        {"Escape", &TTestForm::Button1, Qt::Key_Escape, Qt::NoModifier, &TTestForm::Button1},
        {"Escape without tab stop", &TTestForm::Button3, Qt::Key_Escape, Qt::NoModifier, &TTestForm::Button3},
    }};
    for (const Case& c : cases) {
        Press(form.*c.start, c.key, c.modifiers);
        EXPECT_EQ(FocusedName(), (form.*c.focus)->Name()) << c.name;
        // Moving the focus must not click anything, neither the button left nor the one reached.
        EXPECT_TRUE(form.Calls.empty()) << c.name;
        EXPECT_TRUE(form.isVisible()) << c.name;
    }
    EXPECT_TRUE(app.Boxes.empty());
}

TEST_F(NavigationTest, EnterAndSpaceClickTheFocusedButton)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool clicks;
    };
    // The keypad modifier comes with the keypad's Enter key itself and does not stop the click;
    // Shift, Ctrl or Alt together with Enter does.
    constexpr std::array<Case, 8> cases{{
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Space", Qt::Key_Space, Qt::NoModifier, true},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, false},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, false},
        {"Alt+Enter", Qt::Key_Return, Qt::AltModifier, false},
        {"Shift+keypad Enter", Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier, false},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false},
    }};
    for (const Case& c : cases) {
        Press(form.Button2, c.key, c.modifiers);
        // Must stop the test on a mismatch, because the lines below read the first call.
        ASSERT_EQ(form.Calls.size(), c.clicks ? 1u : 0u) << c.name;
        if (c.clicks) {
            EXPECT_EQ(form.Calls[0].handler, "Button2Click") << c.name;
            EXPECT_EQ(form.Calls[0].sender, form.Button2) << c.name;
        }
        // A click by key leaves the focus where it was.
        EXPECT_EQ(FocusedName(), "Button2") << c.name;
    }
}

TEST_F(NavigationTest, TheFocusedButtonAloneIsTheDefaultButton)
{
    const std::array<TButton*, 3> buttons{form.Button1, form.Button2, form.Button3};
    // Button3 is included on purpose: it has no tab stop, yet it becomes the default button once
    // it has the focus.
    for (TButton* focused : buttons) {
        focused->setFocus();
        for (TButton* b : buttons)
            EXPECT_EQ(b->isDefault(), b == focused) << b->Name() << " while " << focused->Name() << " has the focus";
    }
    // The same rule when the focus moves by key: Tab takes it from Button1 to Button2, and the
    // default goes along.
    form.Button1->setFocus();
    QTest::keyClick(form.Button1, Qt::Key_Tab);
    EXPECT_TRUE(form.Button2->isDefault());
    EXPECT_FALSE(form.Button1->isDefault());
}

} // namespace
