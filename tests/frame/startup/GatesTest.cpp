// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "AddressSpaceLimit.h"
#include "frame/startup/AddressSpaceCheck.h"
#include "frame/startup/ThreadProbe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::uint64_t InUse()
{
    unsigned long long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    EXPECT_TRUE(statm && std::fscanf(statm, "%llu", &pages) == 1);
    if (statm)
        std::fclose(statm);
    return pages * std::uint64_t(sysconf(_SC_PAGESIZE));
}

// Under a limit, in a child: its address space stays limited until it ends.
[[noreturn]] void CheckUnder(std::uint64_t limit, Verdict (*check)())
{
    const rlimit lowered{rlim_t(limit), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &lowered) != 0)
        std::_Exit(3);
    const Verdict verdict = check();
    if (verdict)
        EndWith(*verdict);
    std::_Exit(0);
}

class GateTest : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(GateTest, AThreadThatCannotStartIsRefusedBeforeTheToolkitWouldWaitForIt)
{
    // A megabyte beyond what is in use: no room for a thread's stack. First, as
    // in the program: the stack of a thread that has ended is kept for the next.
    EXPECT_EXIT(CheckUnder(InUse() + (1u << 20), CheckThreads), testing::ExitedWithCode(1),
                "^the toolkit cannot start its threads \\(Resource temporarily unavailable\\)\n$");
    EXPECT_FALSE(CheckThreads());
}

Verdict CheckWithReserve()
{
    return CheckAddressSpace(32u << 20);
}

TEST_F(GateTest, TheAddressSpaceLimitIsHeldAgainstTheNeedWithFiguresThatAgree)
{
    if (!AddressSpaceLimit::Usable())
        GTEST_SKIP() << "a sanitizer's reservations leave no room for an address-space limit";
    EXPECT_FALSE(CheckWithReserve());
    const std::uint64_t needed = AddressSpaceNeeded(32u << 20);
    // The reserve and the toolkit's threads are counted in beside what is in use.
    EXPECT_GT(needed, InUse() + (32u << 20));
    constexpr std::uint64_t MB = 1u << 20;
    EXPECT_EXIT(CheckUnder(needed + MB, CheckWithReserve), testing::ExitedWithCode(0), "");
    const std::uint64_t limit = needed - MB;
    EXPECT_EXIT(CheckUnder(limit, CheckWithReserve), testing::ExitedWithCode(1),
                "^too little address space: the limit is " + std::to_string(limit / 1024) +
                    " kB, starting the window needs [0-9]+ kB \\(ulimit -v\\)\n$");
}

} // namespace
