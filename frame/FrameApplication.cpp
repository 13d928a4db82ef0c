/*
 * Wraps Qt's delivery of each application event in a Guarded call.
 */
#include "FrameApplication.h"

#include "Application.h"
#include "EventGuard.h"

bool FrameApplication::notify(QObject* receiver, QEvent* event)
{
    return Guarded(Application, event, [&] { return QApplication::notify(receiver, event); });
}
