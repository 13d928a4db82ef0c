// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "QtPrinters.h"
#include "RecordingApplication.h"
#include "ScreenValue.h"

#include "frame/core/Exceptions.h"
#include "frame/platform/Screen.h"
#include "frame/reporting/ErrorFallback.h"
#include "frame/startup/MemoryReserve.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>

namespace {

constexpr std::size_t ReserveBytes = 1u << 20;

// What the plain box of last resort showed, closed as soon as it is up; a box
// that is not centred on the primary monitor says so.
QStringList& AnswerPlainBoxes()
{
    static QStringList shown;
    shown.clear();
    std::function<void()> answer = [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Centred by its client area: the frame's edges move it by their half at most.
            const QPoint off = box->frameGeometry().center() - Screen().PrimaryScreen.center();
            shown.append(box->windowTitle() + u'|' + box->text() +
                         (std::max(std::abs(off.x()), std::abs(off.y())) > 2 ? QStringLiteral(" (off the primary's centre)") : QString()));
            box->done(QMessageBox::Ok);
        }
    };
    for (int delay : {0, 50, 200})
        QTimer::singleShot(delay, qApp, answer);
    return shown;
}

std::exception_ptr Raised(const std::function<void()>& raise)
{
    try {
        raise();
    } catch (...) {
        return std::current_exception();
    }
    return {};
}

TEST(ErrorFallback, WhenTheBoxFailsTheReportFallsBackAndNothingEscapes)
{
    struct Case {
        const char* name;
        std::function<void()> handler;   // what escaped the handler
        std::function<void()> boxFault;  // what the error box raises on its first showing
        QStringList boxes;               // the error boxes shown
        QStringList plainBoxes;          // "caption|text" of the plain boxes
        bool reserveHeldInBox;
    };
    const std::array<Case, 5> cases{{
        {"a box that works", [] { throw EReadError("読めません"); }, nullptr, {"読めません."}, {}, true},
        {"a box that fails", [] { throw EReadError("読めません"); }, [] { throw std::runtime_error("no"); }, {},
         {"Frametest|読めません."}, true},
        {"a box without memory", [] { throw EReadError("読めません"); }, [] { throw std::bad_alloc(); },
         {"メモリが足りません."}, {}, false},
        {"memory ran out in the handler", [] { throw std::bad_alloc(); }, nullptr, {"メモリが足りません."}, {},
         false},
        {"memory for pixels refused", [] { throw EOutOfResources("システムリソースが足りません"); }, nullptr,
         {"システムリソースが足りません."}, {}, false},
    }};
    // A primary monitor apart from the toolkit's one screen, where the toolkit itself would centre.
    const ScreenValue primary(Screen().PrimaryScreen, QRect(50, 50, 500, 400));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingApplication app;
        MemoryReserve reserve(ReserveBytes);
        const ErrorFallback fallback(app.App().Title(), reserve);
        bool faulted = false;
        std::vector<bool> reserveHeld;
        const auto record = app.App().ShowErrorBox;
        app.App().ShowErrorBox = [&](const ErrorBoxContent& box) {
            if (c.boxFault && !faulted) {
                faulted = true;
                c.boxFault();
            }
            reserveHeld.push_back(reserve.Held());
            record(box);
        };
        const QStringList& plain = AnswerPlainBoxes();
        EXPECT_NO_THROW(app.App().HandleException(nullptr, Raised(c.handler)));
        QStringList texts;
        for (const auto& box : app.Boxes)
            texts.append(box.text);
        EXPECT_EQ(texts, c.boxes);
        EXPECT_EQ(plain, c.plainBoxes);
        for (bool held : reserveHeld)
            EXPECT_EQ(held, c.reserveHeldInBox);
        EXPECT_TRUE(reserve.Held()) << "set aside again after the box";
    }
}

TEST(ErrorFallback, AFailedAllocationGetsTheReserveBackAndIsTriedAgain)
{
    RecordingApplication app;
    MemoryReserve reserve(ReserveBytes);
    const ErrorFallback fallback(app.App().Title(), reserve);
    // As operator new does when malloc fails: the handler either makes room or throws.
    std::new_handler handler = std::get_new_handler();
    ASSERT_NE(handler, nullptr);
    EXPECT_NO_THROW(handler());
    EXPECT_FALSE(reserve.Held());
    EXPECT_THROW(handler(), std::bad_alloc);
}

} // namespace
