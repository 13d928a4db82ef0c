// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/startup/Refusal.h"

// The toolkit and fontconfig cannot work with fewer file descriptors than they
// open at once: the toolkit aborts (GLib's wake-up pipe) or blocks on the X
// server, and fontconfig, failing to read font files, may rewrite the font
// caches with folders that hold no faces. Measured here, both programs have at
// most 11 open while they start and show a box; the check asks for room for 20,
// leaving some for the accessibility and input-method buses and a deeper font
// configuration.
inline constexpr int DescriptorsNeeded = 20;

// Refuses where fewer than DescriptorsNeeded, the standard three among them, fit
// below the soft RLIMIT_NOFILE beside those open already, saying how many are free.
Verdict CheckDescriptors();
