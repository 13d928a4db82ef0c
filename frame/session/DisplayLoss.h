// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/process/EndingSignals.h"
#include "frame/process/ToolkitMessages.h"

#include <optional>

struct xcb_connection_t;

// The toolkit's connection to the X server, or null on other platforms.
xcb_connection_t* ToolkitDisplayConnection();

// When the X server goes away, as a plain X session ends, the toolkit says so on
// stderr and ends the process with code 1. While this watch lives, nothing the
// toolkit says once its connection has broken is printed, and a process ended
// while it is broken leaves at once with the code that a signal would give (0,
// unless the program had already failed): the windows went with the server, and
// nothing is lost, since the programs write nothing. Both are asked
// of the connection itself through the toolkit's native interface, so neither
// depends on how the toolkit words or reports the loss, only on its ending the
// process through exit() or its event loop. Without a connection it watches nothing.
class DisplayLossWatch {
public:
    DisplayLossWatch(const EndingSignals& endingSignals, xcb_connection_t* connection);
    ~DisplayLossWatch();
    DisplayLossWatch(const DisplayLossWatch&) = delete;
    DisplayLossWatch& operator=(const DisplayLossWatch&) = delete;

private:
    std::optional<MessageWatch> quiet_;
};
