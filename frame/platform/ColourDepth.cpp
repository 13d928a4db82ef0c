// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/platform/ColourDepth.h"

#include "frame/core/Messages.h"
#include "frame/platform/Screen.h"

#include <cstdio>

bool CanPaintOn(const TScreen& screen)
{
    if (screen.BitsPerPixel >= FewestBitsPerPixel)
        return true;
    std::fprintf(stderr, "%s\n",
                 Messages::Format(Messages::ShallowDisplay, {screen.BitsPerPixel, FewestBitsPerPixel}).c_str());
    std::fflush(stderr);
    return false;
}
