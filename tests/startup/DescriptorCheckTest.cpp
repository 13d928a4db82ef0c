// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/DescriptorCheck.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/resource.h>

namespace {

// The soft limit is lowered for one check and put back after.
class DescriptorCheckTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved_), 0); }
    void TearDown() override { setrlimit(RLIMIT_NOFILE, &saved_); }

    bool CheckUnder(rlim_t soft)
    {
        rlimit limit = saved_;
        limit.rlim_cur = soft;
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
        const bool enough = descriptor_check::EnoughForTheToolkit();
        setrlimit(RLIMIT_NOFILE, &saved_);
        return enough;
    }

    rlimit saved_{};
};

// Open now beyond the standard three: the test program's own, and the capture of stderr.
int OpenBeyondTheStandardThree()
{
    int open = 0;
    for (int fd = 0; fd < 1024; ++fd)
        open += fcntl(fd, F_GETFD) != -1;
    return open - 3;
}

TEST_F(DescriptorCheckTest, CountsTheRoomBesideWhatIsOpenAlready)
{
    for (const rlim_t soft : {rlim_t(4), rlim_t(8), rlim_t(descriptor_check::Needed - 1)}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(CheckUnder(soft)) << soft;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "too few file descriptors: " + std::to_string(soft) + " may be open, at least " +
                      std::to_string(descriptor_check::Needed) + " are needed (ulimit -n)\n");
    }
    testing::internal::CaptureStderr();
    EXPECT_TRUE(CheckUnder(rlim_t(descriptor_check::Needed + OpenBeyondTheStandardThree())));
    EXPECT_TRUE(CheckUnder(4096));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
