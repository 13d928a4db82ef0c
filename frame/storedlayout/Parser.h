// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/storedlayout/LayoutError.h"
#include "frame/storedlayout/LayoutTree.h"

#include <string_view>

namespace layout {

// Objects nested deeper than this are refused, which bounds the parser's recursion.
inline constexpr int kMaxNesting = 32;

// Reads a layout text holding exactly one top-level object; raises LayoutError.
Object Parse(std::string_view text);

} // namespace layout
