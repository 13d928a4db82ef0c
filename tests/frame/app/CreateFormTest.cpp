// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "QtPrinters.h"
#include "RecordingApplication.h"
#include "TestForm.h"

#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Window classes whose layouts are missing or unreadable.
class TForm1 : public TTestForm {
public:
    // The name handed to the base selects the layout, so construction alone succeeds and only the
    // later build fails.
    TForm1() : TTestForm("TForm1") {}
};

class TBrokenForm : public TTestForm {
public:
    TBrokenForm() : TTestForm("TBrokenForm") {}
};

class CreateFormTest : public testing::Test {
protected:
    // The action is static and holds references to a test's locals, so it must be gone before
    // another test creates a form.
    void TearDown() override { TTestForm::CreationAction = nullptr; }
};

TEST_F(CreateFormTest, FillsTheReferenceBeforeTheCreationHandlerRuns)
{
    RecordingApplication app;
    TTestForm* Form1 = nullptr;
    struct Seen {
        bool referenceFilled, controlsBound, visible, mainFormSet;
    };
    std::vector<Seen> seen;
    // Takes its snapshot from inside the creation handler, as the state at that moment cannot be
    // told once CreateForm has returned.
    TTestForm::CreationAction = [&](TTestForm& form) {
        seen.push_back({Form1 == &form, form.Button1 != nullptr, form.isVisible(), app.App().MainForm() != nullptr});
    };

    app.App().CreateForm(Form1);

    ASSERT_NE(Form1, nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].referenceFilled);
    EXPECT_TRUE(seen[0].controlsBound);
    EXPECT_FALSE(seen[0].visible);
    // The main form is set only after the creation handler has run, so a handler that asks for it
    // gets null.
    EXPECT_FALSE(seen[0].mainFormSet);
    EXPECT_EQ(app.App().MainForm(), Form1);
    EXPECT_FALSE(Form1->isVisible());

    // Only the first form created becomes the main form; a second one leaves it as it is.
    TTestForm* second = nullptr;
    app.App().CreateForm(second);
    EXPECT_NE(second, Form1);
    EXPECT_EQ(app.App().MainForm(), Form1);
}

// Runs a creation that must fail. The reference starts out pointing at a living form, so finding
// null afterwards proves that CreateForm reset it and did not merely leave it untouched. The error
// has to reach the caller with no box shown on the way.
template <class F>
void ExpectFailedCreation(const char* exceptionClass)
{
    RecordingApplication app;
    F earlier;
    F* reference = &earlier;
    try {
        app.App().CreateForm(reference);
        ADD_FAILURE() << earlier.ClassName() << " was created";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.ClassName(), exceptionClass);
    }
    EXPECT_EQ(reference, nullptr) << earlier.ClassName();
    EXPECT_EQ(app.App().MainForm(), nullptr) << earlier.ClassName();
    EXPECT_TRUE(app.Boxes.empty()) << earlier.ClassName();
}

TEST_F(CreateFormTest, FailedBuildResetsTheReferenceAndTheErrorGoesOn)
{
    ExpectFailedCreation<TForm1>("EResNotFound");
    ExpectFailedCreation<TBrokenForm>("EReadError");
}

TEST_F(CreateFormTest, CreationHandlerErrorIsShownAtOnceAndConstructionGoesOn)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::vector<QString> texts;
    };
    // The text shown is the exception's own with a full stop added: "out of order" becomes "out of
    // order.". EAbort expects an empty list, so no box at all.
    const std::array<Case, 3> cases{{
        {"frame error", [] { throw EInvalidGraphic(std::string(Messages::InvalidBitmap)); },
         {QString::fromUtf8("ビットマップイメージが不正です.")}},
        {"standard error", [] { throw std::runtime_error("out of order"); }, {QStringLiteral("out of order.")}},
        {"silent", [] { throw EAbort("not shown"); }, {}},
    }};
    for (const Case& c : cases) {
        RecordingApplication app;
        TTestForm* Form1 = nullptr;
        // Stays false because the error leaves the handler at the throw; what goes on is
        // CreateForm, which still fills the reference and sets the main form.
        bool resumed = false;
        TTestForm::CreationAction = [&](TTestForm&) {
            c.raise();
            resumed = true;
        };

        EXPECT_NO_THROW(app.App().CreateForm(Form1)) << c.name;

        EXPECT_FALSE(resumed) << c.name;
        ASSERT_NE(Form1, nullptr) << c.name;
        EXPECT_EQ(app.App().MainForm(), Form1) << c.name;
        ASSERT_EQ(app.Boxes.size(), c.texts.size()) << c.name;
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(app.Boxes[i].text, c.texts[i]) << c.name;
            EXPECT_EQ(app.Boxes[i].caption, "Frametest") << c.name;
            // No window is on screen yet during creation, so the box has no owner.
            EXPECT_EQ(app.Boxes[i].owner, nullptr) << c.name;
            EXPECT_FALSE(app.Boxes[i].windowShown) << c.name;
        }
    }
}

} // namespace
