// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/ThreadProbe.h"

#include "frame/core/Messages.h"
#include "frame/startup/StartupMessages.h"

#include <cstring>
#include <pthread.h>

namespace {

void* Nothing(void*)
{
    return nullptr;
}

} // namespace

Verdict CheckThreads()
{
    // With the default attributes, as the toolkit's threads have them: the same stack size.
    pthread_t thread{};
    const int error = pthread_create(&thread, nullptr, Nothing, nullptr);
    if (error == 0) {
        pthread_join(thread, nullptr);
        return std::nullopt;
    }
    return Refusal{Messages::Format(StartupMessages::NoThreads, {std::strerror(error)})};
}
