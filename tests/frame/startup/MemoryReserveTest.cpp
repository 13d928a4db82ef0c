// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/MemoryReserve.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

// Checks, under a lowered address-space limit, that a reserve takes up room while held, gives it
// back on release and can be renewed. The test measures what the process already maps and puts the
// soft limit just above that. It collects all its answers first and restores the limit before any
// of them is judged.
std::size_t AddressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    // The value after the seven characters of "VmSize:" is in kB; stoul skips the blanks before it
    // and stops at the unit.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoul(line.substr(7)) * 1024;
    return 0;
}

TEST(MemoryReserve, HoldsAddressSpaceUntilReleasedAndTakesItAgainWhereThereIsRoom)
{
    constexpr std::size_t MB = 1u << 20;
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    const std::size_t inUse = AddressSpaceInUse();
    ASSERT_GT(inUse, 0u);
    // Room for 24 MB more, and no more than that.
    rlimit limit = saved;
    limit.rlim_cur = inUse + 24 * MB;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
    {
        MemoryReserve reserve(16 * MB);
        const bool held = reserve.Held();
        // The reserve holds 16 of the 24 MB, so a second 16 MB cannot fit until it is released.
        const bool roomBeside = MemoryReserve::RoomFor(16 * MB);
        reserve.Release();
        const bool roomOnceReleased = MemoryReserve::RoomFor(16 * MB);
        reserve.Renew();
        const bool heldAgain = reserve.Held();
        const bool tooMuch = MemoryReserve::RoomFor(64 * MB);
        // Restored before the expectations, since a failing one needs memory for its report.
        setrlimit(RLIMIT_AS, &saved);
        EXPECT_TRUE(held);
        EXPECT_FALSE(roomBeside);
        EXPECT_TRUE(roomOnceReleased);
        EXPECT_TRUE(heldAgain);
        EXPECT_FALSE(tooMuch);
    }
}

} // namespace
