#pragma once

#include "Object.h"

#include <QEvent>
#include <exception>

// Hands an exception that escaped an event of Sender to the application.
// One raised while painting is reported after the paint has ended.
void ReportEscapedException(TObject& sender, const QEvent& event, std::exception_ptr error);

// Delivers one event so that no exception can cross Qt's own code.
template <class Deliver>
bool GuardEvent(TObject& sender, const QEvent& event, Deliver&& deliver)
{
    try {
        return deliver();
    } catch (...) {
        ReportEscapedException(sender, event, std::current_exception());
        return true;
    }
}
