#include "frame/app/GuardedQApplication.h"

#include "frame/app/Application.h"
#include "frame/reporting/EventGuard.h"

bool GuardedQApplication::notify(QObject* receiver, QEvent* event)
{
    return Guarded(Application, event, [&] { return QApplication::notify(receiver, event); });
}
