// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "RecordingApplication.h"
#include "TestForm.h"

#include <QWindow>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the order in which deleting a form takes things down, by logging the destroyed signals:
// the system window goes first, already hidden, then the controls from the last created to the
// first.
TEST(FormEnd, HidesAndDestroysTheSystemWindowBeforeTheControlsLastCreatedFirst)
{
    RecordingApplication app;
    auto* form = new TTestForm;
    LoadForm(*form);
    ASSERT_TRUE(ShowActive(*form));
    ASSERT_NE(form->windowHandle(), nullptr);

    std::vector<std::string> ends;
    QObject::connect(form->windowHandle(), &QObject::destroyed, [&ends, form] {
        ends.push_back(form->isVisible() ? "system window, still shown" : "system window");
    });
    // The name is copied into the lambda because destroyed is sent from the QObject destructor,
    // when the control's own part is already gone and can no longer be asked.
    for (TControl* control : form->Controls())
        QObject::connect(&control->Widget(), &QObject::destroyed, [&ends, form, name = control->Name()] {
            const bool systemWindow = form->testAttribute(Qt::WA_WState_Created) || form->windowHandle();
            ends.push_back(systemWindow ? name + ", system window still there" : name);
        });
    delete form;

    EXPECT_EQ(ends, (std::vector<std::string>{"system window", "PaintBox1", "Button3", "Button2", "Button1"}));
}

} // namespace
