// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "QtPrinters.h"
#include "RecordingApplication.h"
#include "TestForm.h"

#include "frame/core/Exceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Checks that LoadForm turns a layout into a window with its controls, members and handlers in
// place, and that a faulty layout ends in an exception saying what is wrong and where. The layout
// is chosen by the class name given to the form, or handed over as text together with a resource
// name. LoadForm neither shows the window nor runs the creation handler; that takes a separate
// call. No test here expects an error box, as failures go straight to the caller.
TEST(FormBuild, BuildsTheWindowFromTheLayoutNamedAfterItsClass)
{
    RecordingApplication app;
    TTestForm form;
    LoadForm(form);

    EXPECT_EQ(form.Caption(), "Test");
    EXPECT_EQ(form.windowTitle(), "Test");
    EXPECT_EQ(form.size(), QSize(248, 41));
    EXPECT_FALSE(form.isVisible());

    const std::array<TButton*, 3> buttons{form.Button1, form.Button2, form.Button3};
    const std::array<const char*, 3> captions{"Button1", "Button2", "Button3"};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ASSERT_NE(buttons[i], nullptr) << captions[i];
        EXPECT_EQ(buttons[i]->text(), captions[i]);
        EXPECT_EQ(buttons[i]->parentWidget(), &form);
        EXPECT_EQ(form.Controls()[i], buttons[i]);
    }
    EXPECT_EQ(form.Button2->geometry(), QRect(88, 8, 75, 25));
    EXPECT_FALSE(form.Button3->TabStop());

    form.Button2->click();
    form.Button3->click(); // bound to nothing
    form.Button1->click();
    form.RunCreationHandler();
    // Four triggers give three calls, in the order they were made, because Button3 has no handler.
    ASSERT_EQ(form.Calls.size(), 3u);
    EXPECT_EQ(form.Calls[0].handler, "Button2Click");
    EXPECT_EQ(form.Calls[1].handler, "Button1Click");
    EXPECT_EQ(form.Calls[2].handler, "FormCreate");
    EXPECT_TRUE(app.Boxes.empty());
}

TEST(FormBuild, FailureNamesTheResourceAndWhereTheLayoutWentWrong)
{
    struct Case {
        const char* className;
        const char* exceptionClass;
        const char* message;
    };
    // One format for a fault found by the lexer, the parser or the loader.
    constexpr std::array<Case, 5> cases{{
        {"TForm1", "EResNotFound", "TForm1 リソースが見つかりません"},
        {"TStrayForm", "EReadError", "TSTRAYFORM の 3 行 17 列: 予期しない文字 '%' があります"},
        {"TBrokenForm", "EReadError", "TBROKENFORM の 3 行 15 列: ':' またはインスタンス名 が必要ですが、'200' があります"},
        {"TMisfitForm", "EReadError", "TMISFITFORM の 6 行 3 列: クラス 'TLabel' が見つかりません"},
        {"TZeroForm", "EReadError",
         "TZEROFORM の 4 行 18 列: 'PixelsPerInch' には 1 以上の値が必要です (0 が指定されています)"},
    }};
    // A missing resource is named as the class is written, while a layout that was found but is
    // faulty is named in upper case, followed by the line and column of the fault.
    for (const Case& c : cases) {
        TTestForm form(c.className);
        try {
            LoadForm(form);
            ADD_FAILURE() << c.className << " was built";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.ClassName(), c.exceptionClass);
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(FormBuild, AMemberLeftWithoutItsControlIsTheLoadersErrorNamingIt)
{
    const std::array<std::string, 4> controls{
        "  TButton Button1 {\n  }\n", "  TButton Button2 {\n  }\n", "  TButton Button3 {\n  }\n",
        "  TTestPaintBox PaintBox1 {\n  }\n"};
    const std::array<const char*, 4> members{"Button1", "Button2", "Button3", "PaintBox1"};
    for (std::size_t left = 0; left < members.size(); ++left) {
        std::string text = "TTestForm TestForm {\n";
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (i != left)
                text += controls[i];
        text += "}\n";
        TTestForm form;
        try {
            LoadForm(form, "TTESTFORM", text);
            ADD_FAILURE() << members[left] << ": the window was built";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), std::string("TTESTFORM の 1 行 1 列: TTestForm のメンバ '") + members[left] +
                                       "' のコントロールがレイアウトにありません");
        }
    }
}

} // namespace
