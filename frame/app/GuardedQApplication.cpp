// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/app/GuardedQApplication.h"

#include "frame/app/Application.h"
#include "frame/reporting/EventGuard.h"

// Passes toolkit event delivery through the frame's exception guard.
bool GuardedQApplication::notify(QObject* receiver, QEvent* event)
{
    // Application is still null for events delivered before TApplication is constructed, and again
    // after its destruction.
    return Guarded(Application, event, [&] { return QApplication::notify(receiver, event); });
}
