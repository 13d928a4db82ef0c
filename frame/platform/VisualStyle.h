// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

// True when the manifest declares the version-6 common controls.
bool DeclaresCurrentControlStyle(std::string_view manifest);

// A program whose manifest declares the current control style draws its controls
// in the desktop's style; one without keeps the classic look.
void ApplyVisualStyle();
