// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/Control.h"
#include "frame/reporting/EventGuard.h"

#include <QEvent>
#include <QWidget>

// A control that is a Qt widget of the given kind; every event it receives is guarded.
template <class QtWidget>
class TWidgetControl : public QtWidget, public TControl {
public:
    explicit TWidgetControl(QWidget* parent)
        : QtWidget(parent), TControl(static_cast<QWidget&>(*this)) {}

protected:
    bool event(QEvent* event) override
    {
        return Guarded(this, event, [&] { return QtWidget::event(event); });
    }
};
