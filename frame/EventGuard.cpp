#include "EventGuard.h"

#include "Application.h"

#include <QCoreApplication>
#include <QEvent>

void ReportEscapedException(TObject* sender, const QEvent* event, std::exception_ptr error)
{
    if (!Application)
        return;
    if (!event || event->type() != QEvent::Paint) {
        Application->HandleException(sender, error);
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
        if (Application)
            Application->HandleException(sender, error);
        reporting = false;
    }, Qt::QueuedConnection);
}
