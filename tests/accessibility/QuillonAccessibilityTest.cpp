// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "Accessible.h"
#include "ProgramTest.h"
#include "quillon/Unit1.h"

#include <gtest/gtest.h>

using QuillonAccessibility = ProgramTest;

// Creates the program's window through the application object and compares what its button and
// memo report to assistive technology with the expected role, name and value. The null check comes
// first because the later lines dereference Form1.
TEST_F(QuillonAccessibility, ButtonAndTextBoxAnnounceTheirRoleCaptionAndContent)
{
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);

    const Announced button = AnnouncedFor(*Form1->Button1);
    EXPECT_EQ(button.role, QAccessible::Button);
    EXPECT_EQ(button.name, "Button1");

    const Announced memo = AnnouncedFor(*Form1->Memo1);
    EXPECT_EQ(memo.role, QAccessible::EditableText);
    EXPECT_EQ(memo.value, "Memo1\n");
}
