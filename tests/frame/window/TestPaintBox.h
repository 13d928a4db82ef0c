// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/WidgetControl.h"
#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"

#include <QPaintEvent>
#include <string>

// A control whose painting fails on request, to follow where the error goes.
class TTestPaintBox : public TWidgetControl<QWidget> {
public:
    explicit TTestPaintBox(QWidget* parent) : TWidgetControl<QWidget>(parent) {}
    static constexpr const char* StaticClassName = "TTestPaintBox";
    const char* ClassName() const override { return StaticClassName; }
    static const PropertySet& Properties() { return TControl::Properties(); }

    bool ThrowOnPaint = false;
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++Paints;
        if (ThrowOnPaint)
            throw EInvalidGraphic(std::string(Messages::InvalidBitmap));
    }
};
