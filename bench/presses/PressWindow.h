// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/app/Application.h"

#include <QImage>

// The picture window built from its layout and shown, with its button pressed
// the way a person presses it and the picture area painted at once.
class PressWindow {
public:
    // Needs the Qt application; makes the application object, builds the
    // window and waits until it is shown.
    PressWindow();

    // One press through to the painted area. True when the press put a new,
    // not yet decoded picture there and the paint decoded and drew it.
    bool Press();
    // The picture area as its paint draws it now.
    QImage PaintedArea() const;

private:
    TApplication application_;
};

// Chooses the offscreen platform unless one was asked for; call before the Qt application exists.
void PreferOffscreenPlatform();
