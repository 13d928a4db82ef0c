// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/platform/ColourDepth.h"

#include "frame/core/Messages.h"
#include "frame/platform/Screen.h"
#include "frame/platform/StartFailure.h"

// Compares the screen's colour depth with the fewest bits the toolkit can paint on: 15 passes,
// while 8 prints a failure line and returns false.
bool CanPaintOn(const TScreen& screen)
{
    if (screen.BitsPerPixel >= FewestBitsPerPixel)
        return true;
    PrintStartFailure(Messages::Format(Messages::ShallowDisplay, {screen.BitsPerPixel, FewestBitsPerPixel}));
    return false;
}
