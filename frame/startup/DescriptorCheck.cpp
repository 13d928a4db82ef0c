// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/DescriptorCheck.h"

#include "frame/core/Messages.h"
#include "frame/startup/StartupMessages.h"

#include <fcntl.h>
#include <sys/resource.h>

Verdict CheckDescriptors()
{
    // No program is started with thousands of descriptors already open.
    constexpr rlim_t plenty = 4096;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= plenty)
        return std::nullopt;
    // A new descriptor takes the lowest free number below the limit; those taken
    // already beyond the standard three (left open by the starter) leave less room.
    const int numbers = static_cast<int>(limit.rlim_cur);
    int open = 0;
    for (int fd = 0; fd < numbers; ++fd)
        open += fcntl(fd, F_GETFD) != -1;
    constexpr int standard = 3;
    const int free = numbers - open;
    const int neededFree = DescriptorsNeeded - standard;
    if (free >= neededFree)
        return std::nullopt;
    return Refusal{Messages::Format(StartupMessages::TooFewDescriptors, {free, numbers, neededFree})};
}
