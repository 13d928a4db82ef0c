// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/startup/Refusal.h"

// The toolkit goes on after one of its threads failed to start (the X event
// reader, the session bus's) and then waits for it for ever. A thread started
// and joined here, under the same limits (ulimit -u, ulimit -v), tells before
// the toolkit starts; refuses, naming the system's reason, where it fails.
Verdict CheckThreads();
