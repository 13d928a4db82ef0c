// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/ColourDepth.h"

#include "frame/core/Messages.h"
#include "frame/startup/StartupMessages.h"

// Lets a screen of 15 or more bits per pixel through; at 8, the refusal's line names both 8 and
// 15.
Verdict CheckColourDepth(int bitsPerPixel)
{
    if (bitsPerPixel >= FewestBitsPerPixel)
        return std::nullopt;
    return Refusal{Messages::Format(StartupMessages::ShallowDisplay, {bitsPerPixel, FewestBitsPerPixel})};
}
