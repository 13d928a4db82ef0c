// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/session/SessionEnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <unistd.h>
#include <utility>

// Turns ending signals and the application's quit request into calls of endTheLoop_. A signal
// makes the descriptor from Listen readable, which fires the notifier; the quit request is caught
// by the event filter, so the application object must exist first. Without a descriptor the filter
// still works.
SessionEnd::SessionEnd(EndingSignals& endingSignals, std::function<void()> endTheLoop)
    : signals_(endingSignals), endTheLoop_(std::move(endTheLoop)), displayLoss_(endingSignals, ToolkitDisplayConnection())
{
    QCoreApplication::instance()->installEventFilter(this);
    const int fd = signals_.Listen();
    if (fd < 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, fd] {
        char byte;
        // Empties the descriptor, since bytes left unread would fire the notifier again.
        while (read(fd, &byte, 1) > 0) {
        }
        endTheLoop_();
    });
}

SessionEnd::~SessionEnd()
{
    // The notifier goes first, so that it never watches a descriptor after listening has stopped.
    notifier_.reset();
    signals_.StopListening();
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event)
{
    // The toolkit's own answer to the quit request would ask every window to close first.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
        endTheLoop_();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
