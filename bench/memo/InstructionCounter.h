// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// Counts the instructions this process runs in user space between Start and
// Stop, through the kernel's performance counters.
class InstructionCounter {
public:
    InstructionCounter();
    ~InstructionCounter();
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;

    // False where the kernel or the machine offers no such counter.
    bool Available() const { return descriptor_ >= 0; }
    void Start();
    std::uint64_t Stop();

private:
    int descriptor_ = -1;
};
