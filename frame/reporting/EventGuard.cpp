// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/reporting/EventGuard.h"

#include "frame/process/ExceptionSink.h"

#include <QEvent>

void ReportEscapedException(TObject* sender, const QEvent* event, std::exception_ptr error)
{
    if (!event || event->type() != QEvent::Paint) {
        ReportToExceptionSink(sender, error);
        return;
    }
    // A box in the middle of a paint would paint again beneath it, so it waits
    // until the paint has ended; paints that fail meanwhile, as under the box
    // itself, add no second box.
    ReportToExceptionSinkLater(sender, error);
}
