// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "RecordingApplication.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>

// Replaces the application's error box with a recorder that also notes whether any top-level
// window was visible at that moment.
RecordingApplication::RecordingApplication() : application_("Frametest", ShowRequest::Normal)
{
    // The callback keeps this, so the object must stay where it was built.
    application_.ShowErrorBox = [this](const ErrorBoxContent& box) {
        const auto windows = QApplication::topLevelWidgets();
        const bool shown = std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
        Boxes.push_back({box.caption, box.text, box.owner, shown});
    };
}

bool ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    // False when the window has not become active in time.
    return QTest::qWaitForWindowActive(&window);
}
