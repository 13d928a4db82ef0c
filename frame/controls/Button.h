// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/WidgetControl.h"

#include <QPushButton>

// A push button: clicked by the mouse, or by Space or Enter while it has the focus,
// and drawn as the default button while it has the focus.
class TButton : public TWidgetControl<QPushButton> {
public:
    explicit TButton(QWidget* parent);
    static constexpr const char* StaticClassName = "TButton";
    const char* ClassName() const override { return StaticClassName; }
    static const PropertySet& Properties();

    void SetCaption(const std::string& caption) { setText(QString::fromStdString(caption)); }
    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TNotifyEvent onClick_;
};
