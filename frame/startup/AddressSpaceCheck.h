// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/startup/Refusal.h"

#include <cstddef>
#include <cstdint>

// The toolkit cannot survive a failed allocation of its own: short of address
// space (ulimit -v) it fails to load its platform plugin, or to start a thread
// it then waits for, or it crashes at a later press. So under such a limit the
// start goes on only where the limit leaves room, beside what the process maps
// already, for what it maps up to a window whose press has shown the photograph,
// measured on both programs (AddressSpaceCheck.cpp), and for the reserve.

// Bytes of address space the start needs in all: in use now, the reserve, the
// toolkit and the window, and the stacks of the toolkit's threads.
std::uint64_t AddressSpaceNeeded(std::size_t reserve);

// Refuses where the soft RLIMIT_AS is below AddressSpaceNeeded(reserve).
Verdict CheckAddressSpace(std::size_t reserve);
