// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/startup/Refusal.h"

// Qt's X11 backing store has image formats for 15-, 16-, 24-, 30- and 32-bit
// screens (a 15-bit one keeps 16 bits a pixel in memory), none below.
inline constexpr int FewestBitsPerPixel = 15;

// Refuses a screen the toolkit cannot paint on.
Verdict CheckColourDepth(int bitsPerPixel);
