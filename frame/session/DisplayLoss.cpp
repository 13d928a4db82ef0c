// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/session/DisplayLoss.h"

#include <QGuiApplication>
#include <atomic>
#include <cstdlib>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

std::atomic<xcb_connection_t*> watched{nullptr};
const EndingSignals* leavingWith = nullptr;

bool Broken()
{
    xcb_connection_t* connection = watched.load();
    return connection && xcb_connection_has_error(connection);
}

// Run by exit(), ahead of the clean-ups registered before it: the toolkit's would
// talk to a server that is no longer there.
void LeaveQuietlyWhenBroken()
{
    if (Broken())
        _exit(leavingWith->ExitCode());
}

} // namespace

xcb_connection_t* ToolkitDisplayConnection()
{
    auto* native = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return native ? native->connection() : nullptr;
}

DisplayLossWatch::DisplayLossWatch(const EndingSignals& endingSignals, xcb_connection_t* connection)
{
    if (!connection)
        return;
    static const bool registered = std::atexit(LeaveQuietlyWhenBroken) == 0;
    if (!registered)
        return;
    leavingWith = &endingSignals;
    watched = connection;
    // Asked only when the toolkit speaks, so a working session pays nothing for it.
    quiet_.emplace([](QtMsgType, const QMessageLogContext&, const QString&) { return Broken(); });
}

DisplayLossWatch::~DisplayLossWatch()
{
    quiet_.reset();
    watched = nullptr;
}
