// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/app/Application.h"

#include <QString>
#include <vector>

// An application object whose error boxes are recorded instead of shown.
class RecordingApplication {
public:
    RecordingApplication();

    struct Box {
        QString caption;
        QString text;
        QWidget* owner;
        // Whether any window of the program was on screen when the box came.
        bool windowShown;
    };
    std::vector<Box> Boxes;

    TApplication& App() { return application_; }

private:
    TApplication application_;
};

// Shows the window and waits until it is the active window.
bool ShowActive(QWidget& window);
