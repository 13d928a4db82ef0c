// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>

// The toolkit's application object with the frame's last net behind the
// controls' own guards: what escapes the loop's own step (a queued call, a
// notifier) goes to the error box with the application object as Sender.
class GuardedQApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};
