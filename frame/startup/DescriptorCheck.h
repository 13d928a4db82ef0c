// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The toolkit and fontconfig cannot work with fewer file descriptors than they
// open at once: the toolkit aborts (GLib's wake-up pipe) or blocks on the X
// server, and fontconfig, failing to read font files, may rewrite the font
// caches with folders that hold no faces. Measured here, both programs have at
// most 11 open while they start and show a box; the check asks for room for 20,
// leaving some for the accessibility and input-method buses and a deeper font
// configuration.
namespace descriptor_check {

inline constexpr int Needed = 20;

// Whether Needed descriptors, the standard three among them, fit below the soft
// RLIMIT_NOFILE beside those open already; where not, says so in one line on stderr.
bool EnoughForTheToolkit();

} // namespace descriptor_check
