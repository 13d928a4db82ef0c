// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

// When the X server goes away, as a plain X session ends, the toolkit says so on
// stderr and exits with code 1 from inside its event loop. While this watch lives,
// the first word the toolkit gives on the main thread once its connection has
// broken goes to the action instead, which ends the program; nothing more of the
// toolkit's is printed. On other platforms it watches nothing.
class DisplayLossWatch {
public:
    explicit DisplayLossWatch(std::function<void()> endProgram);
    ~DisplayLossWatch();
    DisplayLossWatch(const DisplayLossWatch&) = delete;
    DisplayLossWatch& operator=(const DisplayLossWatch&) = delete;

private:
    bool watching_ = false;
};
