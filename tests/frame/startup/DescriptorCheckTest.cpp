// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/DescriptorCheck.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The soft limit is lowered for one check and put back after.
class DescriptorCheckTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved_), 0); }
    void TearDown() override { setrlimit(RLIMIT_NOFILE, &saved_); }

    Verdict CheckUnder(rlim_t soft)
    {
        rlimit limit = saved_;
        limit.rlim_cur = soft;
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
        Verdict verdict = CheckDescriptors();
        setrlimit(RLIMIT_NOFILE, &saved_);
        return verdict;
    }

    rlimit saved_{};
};

// The soft limit under which so many numbers are free below it.
int LimitLeavingFree(int free)
{
    int open = 0;
    for (int limit = 0; limit < 1024; ++limit) {
        if (limit - open == free)
            return limit;
        open += fcntl(limit, F_GETFD) != -1;
    }
    return -1;
}

TEST_F(DescriptorCheckTest, RefusesWithTheFreeAndTheNeededCountsThatTheLimitAndTheOpenOnesLeave)
{
    // Three left open by the starter, as a careless one does.
    const int leaked[] = {dup(STDIN_FILENO), dup(STDIN_FILENO), dup(STDIN_FILENO)};
    const int neededFree = DescriptorsNeeded - 3;
    struct Case {
        int free;
        bool refused;
    };
    for (const Case c : {Case{1, true}, Case{neededFree - 1, true}, Case{neededFree, false}, Case{40, false}}) {
        const int limit = LimitLeavingFree(c.free);
        SCOPED_TRACE(limit);
        const Verdict verdict = CheckUnder(rlim_t(limit));
        ASSERT_EQ(verdict.has_value(), c.refused);
        if (verdict) {
            EXPECT_EQ(verdict->line, "too few file descriptors: " + std::to_string(c.free) + " of " +
                                         std::to_string(limit) + " are free, at least " +
                                         std::to_string(neededFree) + " free are needed (ulimit -n)");
        }
    }
    EXPECT_FALSE(CheckUnder(4096));
    for (const int fd : leaked)
        close(fd);
}

} // namespace
