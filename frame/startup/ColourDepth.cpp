// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/ColourDepth.h"

#include "frame/core/Messages.h"
#include "frame/platform/Screen.h"
#include "frame/startup/Refusal.h"

bool CanPaintOn(const TScreen& screen)
{
    if (screen.BitsPerPixel >= FewestBitsPerPixel)
        return true;
    PrintStartFailure(Messages::Format(Messages::ShallowDisplay, {screen.BitsPerPixel, FewestBitsPerPixel}));
    return false;
}
