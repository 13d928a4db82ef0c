// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/AddressSpaceCheck.h"

#include "frame/core/Messages.h"
#include "frame/startup/StartupMessages.h"

#include <cstdio>
#include <string>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t KB = 1024;

// What either program maps between this check and a window whose press has
// decoded the photograph, beside the reserve and the threads' stacks: measured
// on Qt 6.4 as the lowest limit from which every start worked (in 0.5 MB steps)
// less the need counted without it, 8,884 kB for Vistrel and 8,620 kB for
// Quillon. Just below, starts fail every way there is: a thread refused, a crash,
// a press that never ends. The margin is for what another desktop maps more (a
// larger font cache, an input method's plugin).
constexpr std::uint64_t ToolkitAndWindow = 9 * 1024 * KB;
constexpr std::uint64_t Margin = 4 * 1024 * KB;
// The X event reader and the session bus's.
constexpr std::uint64_t ToolkitThreads = 2;

std::uint64_t InUse()
{
    // The first figure of statm: the pages mapped, as RLIMIT_AS counts them.
    std::FILE* statm = std::fopen("/proc/self/statm", "re");
    unsigned long long pages = 0;
    if (statm) {
        if (std::fscanf(statm, "%llu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * std::uint64_t(sysconf(_SC_PAGESIZE));
}

// What each new thread maps for its stack: the default, from RLIMIT_STACK.
std::uint64_t ThreadStack()
{
    pthread_attr_t attributes;
    std::size_t size = 0;
    if (pthread_getattr_default_np(&attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    return size;
}

} // namespace

std::uint64_t AddressSpaceNeeded(std::size_t reserve)
{
    return InUse() + reserve + ToolkitAndWindow + Margin + ToolkitThreads * ThreadStack();
}

Verdict CheckAddressSpace(std::size_t reserve)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    const std::uint64_t needed = AddressSpaceNeeded(reserve);
    if (limit.rlim_cur >= needed)
        return std::nullopt;
    // In kB, as ulimit -v takes it; the need rounded up, so that the figures never agree on a refusal.
    // Written out whole: a limit or a need past 2 TB (a sanitizer's shadow) would not fit an int.
    return Refusal{Messages::Format(StartupMessages::TooLittleAddressSpace,
                                    {std::to_string(limit.rlim_cur / KB), std::to_string((needed + KB - 1) / KB)})};
}
