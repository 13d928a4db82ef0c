#include "EventGuard.h"

#include "Application.h"

#include <QCoreApplication>

void ReportEscapedException(TObject& sender, const QEvent& event, std::exception_ptr error)
{
    if (!Application)
        return;
    if (event.type() == QEvent::Paint) {
        // A box in the middle of a paint would paint again beneath it.
        QMetaObject::invokeMethod(qApp, [&sender, error] {
            if (Application)
                Application->HandleException(&sender, error);
        }, Qt::QueuedConnection);
        return;
    }
    Application->HandleException(&sender, error);
}
