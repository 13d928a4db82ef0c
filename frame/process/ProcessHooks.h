// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/process/EndingSignals.h"
#include "frame/process/ToolkitMessages.h"

// The hooks that belong to the whole process, in one owner that the program makes
// before anything else and destroys after everything else: the handlers of the
// signals that end the session, first, so that no start-up step that takes time
// runs while SIGTERM would still kill the program, and the one handler of the
// toolkit's messages, with which the watchers register. The new-handler
// (AllocationFailures.h) and the sink of escaped exceptions (ExceptionSink.h)
// need no installing of their own: each is held by its registrations, which end
// in any order and leave nothing behind.
class ProcessHooks {
public:
    ProcessHooks() = default;
    ProcessHooks(const ProcessHooks&) = delete;
    ProcessHooks& operator=(const ProcessHooks&) = delete;

    EndingSignals& Signals() { return signals_; }

private:
    EndingSignals signals_;
    ToolkitMessages messages_;
};
