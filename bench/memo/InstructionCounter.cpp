// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "InstructionCounter.h"

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

// Holds one hardware instruction counter open for the object's lifetime; where the kernel refuses
// it the descriptor stays negative, Start does nothing and Stop returns 0.
InstructionCounter::InstructionCounter()
{
    perf_event_attr attributes{};
    attributes.type = PERF_TYPE_HARDWARE;
    attributes.size = sizeof attributes;
    attributes.config = PERF_COUNT_HW_INSTRUCTIONS;
    attributes.disabled = 1;
    // User space only: what the kernel allows an unprivileged process.
    attributes.exclude_kernel = 1;
    attributes.exclude_hv = 1;
    // Pid 0 with CPU -1 counts the calling thread on whichever processor it runs.
    descriptor_ = int(syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0));
}

InstructionCounter::~InstructionCounter()
{
    if (descriptor_ >= 0)
        close(descriptor_);
}

void InstructionCounter::Start()
{
    if (descriptor_ < 0)
        return;
    // Disabling keeps the total, so without this reset a second Start would add to the first.
    ioctl(descriptor_, PERF_EVENT_IOC_RESET, 0);
    ioctl(descriptor_, PERF_EVENT_IOC_ENABLE, 0);
}

std::uint64_t InstructionCounter::Stop()
{
    std::uint64_t count = 0;
    if (descriptor_ < 0)
        return count;
    ioctl(descriptor_, PERF_EVENT_IOC_DISABLE, 0);
    if (read(descriptor_, &count, sizeof count) != sizeof count)
        count = 0;
    return count;
}
