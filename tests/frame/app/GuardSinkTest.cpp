// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "RecordingApplication.h"
#include "TestForm.h"

#include "frame/core/ErrorText.h"
#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"
#include "frame/process/ExceptionSink.h"

#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window built and driven without an application object: what escapes its
// handlers and paints reaches whatever sink the test sets.
TEST(GuardSink, ReceivesWhatEscapesAWindowBuiltWithoutAnApplication)
{
    ASSERT_EQ(Application, nullptr);
    struct Report {
        TObject* sender;
        std::string message;
    };
    std::vector<Report> reports;
    {
        const ExceptionSinkRegistration sink([&](TObject* sender, std::exception_ptr error) {
            reports.push_back({sender, DescribeException(error).message});
        });
        TTestForm form("TPaintForm");
        LoadForm(form);
        ASSERT_TRUE(ShowActive(form));
        form.Action = [](TObject*) { throw EInvalidGraphic(std::string(Messages::InvalidBitmap)); };
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].sender, form.Button1);
        EXPECT_EQ(reports[0].message, Messages::InvalidBitmap);

        // A failed paint is reported once the paint has ended.
        form.PaintBox1->ThrowOnPaint = true;
        form.PaintBox1->repaint();
        EXPECT_EQ(reports.size(), 1u);
        ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == 2; }));
        EXPECT_EQ(reports[1].sender, form.PaintBox1);
        form.PaintBox1->ThrowOnPaint = false;
    }
}

} // namespace
