// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/process/Registrations.h"

#include <cstdint>
#include <functional>

// Called when an allocation has failed: makes room, so that it is tried again,
// or throws std::bad_alloc.
using AllocationFailureHandler = std::function<void()>;

// The process's new-handler is ours while any handler is registered, and asks
// the one registered last; once none is left, the new-handler found at the
// first registration comes back.
struct AllocationFailureHandlers {
    using Value = AllocationFailureHandler;
    static std::uint64_t Add(Value handler);
    static void Remove(std::uint64_t id);
};

// A handler registered for as long as this object lives.
using AllocationFailureWatch = Registration<AllocationFailureHandlers>;
