// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/core/Object.h"
#include "frame/process/Registrations.h"

#include <cstdint>
#include <exception>
#include <functional>

// Where exceptions that escaped a delivery are reported.
using ExceptionSink = std::function<void(TObject* sender, std::exception_ptr error)>;

// The sinks, of which the one registered last takes the reports; with none
// registered they are dropped.
struct ExceptionSinks {
    using Value = ExceptionSink;
    static std::uint64_t Add(Value sink);
    static void Remove(std::uint64_t id);
};

// A sink registered for as long as this object lives.
using ExceptionSinkRegistration = Registration<ExceptionSinks>;

// Hands the exception to the sink now.
void ReportToExceptionSink(TObject* sender, std::exception_ptr error);
// Hands it to the sink once the event loop comes back to it. One report waits
// at a time: those that come meanwhile are dropped.
void ReportToExceptionSinkLater(TObject* sender, std::exception_ptr error);
