// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/core/Object.h"

#include <exception>
#include <functional>
#include <type_traits>

class QEvent;

// Hands an exception that escaped a delivery to Sender to the sink that the
// application registers while it lives.
// One raised while painting is reported after the paint has ended.
void ReportEscapedException(TObject* sender, const QEvent* event, std::exception_ptr error);

// Runs one delivery (an event of the window or a control, a paint, a bound
// handler, a step of the loop) so that no exception of any type crosses Qt's
// own code: whatever escapes goes to the sink with Sender, and the loop
// goes on as if the delivery had been handled. Event is null for a handler.
template <class Deliver>
bool Guarded(TObject* sender, const QEvent* event, Deliver&& deliver)
{
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Deliver&>>) {
            std::invoke(deliver);
            return true;
        } else {
            return std::invoke(deliver);
        }
    } catch (...) {
        ReportEscapedException(sender, event, std::current_exception());
        return true;
    }
}
