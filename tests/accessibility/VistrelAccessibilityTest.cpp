// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "Accessible.h"
#include "ProgramTest.h"
#include "vistrel/Unit1.h"

#include <gtest/gtest.h>

using VistrelAccessibility = ProgramTest;

// Creates the program's window through the application object and checks the role and name that
// the window, its button and its picture report. The null check comes first because all later
// lines dereference Form1.
TEST_F(VistrelAccessibility, EveryControlAnnouncesItsRoleAndCaption)
{
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);

    const Announced window = AnnouncedFor(*Form1);
    EXPECT_EQ(window.role, QAccessible::Window);
    EXPECT_EQ(window.name, "Form1");

    const Announced button = AnnouncedFor(*Form1->Button1);
    EXPECT_EQ(button.role, QAccessible::Button);
    EXPECT_EQ(button.name, "Button1");

    const Announced picture = AnnouncedFor(*Form1->Image1);
    EXPECT_EQ(picture.role, QAccessible::Graphic);
    EXPECT_EQ(picture.name, "Image1");

    QAccessibleInterface* windowInterface = QAccessible::queryAccessibleInterface(Form1);
    // The button and the picture are the two children; an extra accessible child would fail here.
    EXPECT_EQ(windowInterface->childCount(), 2);
}
