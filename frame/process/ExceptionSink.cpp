// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/process/ExceptionSink.h"

#include <QCoreApplication>
#include <utility>

namespace {

// Deliveries, and so their reports, all come on the toolkit's main thread.
struct Hook {
    Registrations<ExceptionSink> sinks;
    bool reportWaiting = false;
};

Hook& TheHook()
{
    static Hook hook;
    return hook;
}

} // namespace

std::uint64_t ExceptionSinks::Add(Value sink)
{
    return TheHook().sinks.Add(std::move(sink));
}

void ExceptionSinks::Remove(std::uint64_t id)
{
    TheHook().sinks.Remove(id);
}

void ReportToExceptionSink(TObject* sender, std::exception_ptr error)
{
    // Called in place: a copy could need memory when it has run out.
    const Hook& hook = TheHook();
    if (!hook.sinks.Empty())
        hook.sinks.Newest()(sender, error);
}

void ReportToExceptionSinkLater(TObject* sender, std::exception_ptr error)
{
    Hook& hook = TheHook();
    if (hook.reportWaiting)
        return;
    hook.reportWaiting = true;
    QMetaObject::invokeMethod(qApp, [sender, error] {
        ReportToExceptionSink(sender, error);
        TheHook().reportWaiting = false;
    }, Qt::QueuedConnection);
}
