// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/platform/DisplayLoss.h"

#include <QGuiApplication>
#include <QThread>
#include <atomic>
#include <utility>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* connection = nullptr;
QtMessageHandler passOn = nullptr;
std::function<void()> endProgram;
std::atomic<bool> ending{false};

void Watch(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Asked only when the toolkit speaks, so a working session pays nothing for it.
    if (!ending && !xcb_connection_has_error(connection)) {
        if (passOn)
            passOn(type, context, text);
        return;
    }
    // Nothing more is printed; the main thread, where the toolkit would exit, ends the program.
    if (QThread::currentThread() == qApp->thread() && !ending.exchange(true))
        endProgram();
}

} // namespace

DisplayLossWatch::DisplayLossWatch(std::function<void()> end)
{
    auto* native = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    connection = native ? native->connection() : nullptr;
    if (!connection)
        return;
    endProgram = std::move(end);
    ending = false;
    passOn = qInstallMessageHandler(Watch);
    watching_ = true;
}

DisplayLossWatch::~DisplayLossWatch()
{
    if (!watching_)
        return;
    qInstallMessageHandler(passOn);
    connection = nullptr;
    endProgram = nullptr;
}
