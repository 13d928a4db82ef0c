// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/process/AllocationFailures.h"

#include <mutex>
#include <new>
#include <utility>

namespace {

// An allocation may fail on any thread; recursive, because a handler that
// allocates may fail again.
struct Hook {
    std::recursive_mutex lock;
    Registrations<AllocationFailureHandler> handlers;
    std::new_handler previous = nullptr;
};

Hook& TheHook()
{
    static Hook hook;
    return hook;
}

void OnAllocationFailed()
{
    Hook& hook = TheHook();
    const std::lock_guard guard(hook.lock);
    // Called in place: a copy could need the memory that has just run out.
    if (hook.handlers.Empty())
        throw std::bad_alloc();
    hook.handlers.Newest()();
}

} // namespace

std::uint64_t AllocationFailureHandlers::Add(Value handler)
{
    Hook& hook = TheHook();
    const std::lock_guard guard(hook.lock);
    if (hook.handlers.Empty())
        hook.previous = std::set_new_handler(OnAllocationFailed);
    return hook.handlers.Add(std::move(handler));
}

void AllocationFailureHandlers::Remove(std::uint64_t id)
{
    Hook& hook = TheHook();
    const std::lock_guard guard(hook.lock);
    hook.handlers.Remove(id);
    if (!hook.handlers.Empty())
        return;
    std::set_new_handler(hook.previous);
    hook.previous = nullptr;
}
