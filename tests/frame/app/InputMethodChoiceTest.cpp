// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "TestForm.h"
#include "TestPaintBox.h"
#include "frame/startup/Environment.h"
#include "frame/controls/Memo.h"

#include <gtest/gtest.h>

#include <QtGlobal>

namespace {

// Checks that PrepareEnvironment sets the input method module to "none" when no class bound to the
// window takes typed text, and otherwise keeps the user's choice.
TEST(InputMethodChoice, LeavesTheInputMethodOutUnlessAClassOfTheWindowTakesTypedText)
{
    const TFormBinding<TTestForm> withoutText({ClassOf<TButton>(), ClassOf<TTestPaintBox>()}, {}, {});
    const TFormBinding<TTestForm> withText({ClassOf<TButton>(), ClassOf<TMemo>()}, {}, {});
    struct Case {
        const char* name;
        const FormBinding& binding;
        const char* module;
    };
    const Case cases[] = {
        {"button and paint box", withoutText, "none"},
        {"button and memo", withText, "ibus"},
    };
    for (const Case& c : cases) {
        // Set anew for each case, since the call may overwrite it and the first case would
        // otherwise decide the second.
        qputenv("QT_IM_MODULE", "ibus");
        PrepareEnvironment(c.binding.Classes().AnyTakesTypedText());
        EXPECT_EQ(qgetenv("QT_IM_MODULE"), c.module) << c.name;
    }
    qunsetenv("QT_IM_MODULE");
}

} // namespace
