// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/reporting/EventGuard.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

ExceptionSink& Sink()
{
    static ExceptionSink sink;
    return sink;
}

void Report(TObject* sender, std::exception_ptr error)
{
    if (Sink())
        Sink()(sender, error);
}

} // namespace

void SetExceptionSink(ExceptionSink sink)
{
    Sink() = std::move(sink);
}

void ReportEscapedException(TObject* sender, const QEvent* event, std::exception_ptr error)
{
    if (!event || event->type() != QEvent::Paint) {
        Report(sender, error);
        return;
    }
    // A box in the middle of a paint would paint again beneath it, so it waits
    // until the paint has ended; paints that fail meanwhile, as under the box
    // itself, add no second box.
    static bool reporting = false;
    if (reporting)
        return;
    reporting = true;
    QMetaObject::invokeMethod(qApp, [sender, error] {
        Report(sender, error);
        reporting = false;
    }, Qt::QueuedConnection);
}
