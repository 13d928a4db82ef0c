// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/PropertySet.h"

#include <limits>

// What the frame can honour of stored numbers. X11 gives a window 16-bit
// coordinates and sizes; within these, edges, sums and scaled values stay far
// inside int, so no arithmetic on a stored value can overflow.
namespace limits {

inline constexpr ValueRange Coordinate{-32768, 32767};
inline constexpr ValueRange Size{0, 32767};
// Pixels; negative is the character height, positive the cell height, 0 the face's default.
inline constexpr ValueRange FontHeight{-2048, 2048};
// Divisors of the scaling rule.
inline constexpr ValueRange PixelsPerInch{1, std::numeric_limits<int>::max()};
inline constexpr ValueRange TextHeight{1, std::numeric_limits<int>::max()};
// -1 is "not yet placed", as the class library's own tab order type has it.
inline constexpr ValueRange TabOrder{-1, 32767};

} // namespace limits
