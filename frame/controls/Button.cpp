// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/Button.h"

#include <QKeyEvent>

TButton::TButton(QWidget* parent) : TWidgetControl<QPushButton>(parent)
{
    SetTabStop(true);
    // The classic style draws its default frame only for auto-default buttons.
    setAutoDefault(true);
    // The handler's exception must not cross Qt's signal code, which may have
    // been reached outside an event of ours (an accessibility press action).
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onClick_)
            Guarded(this, nullptr, [this] { onClick_(this); });
    });
}

const PropertySet& TButton::Properties()
{
    static const PropertySet set(&TControl::Properties(), {
        property::String<TButton>("Caption", &TButton::SetCaption),
        property::Event<TButton>("OnClick", &TButton::SetOnClick),
    });
    return set;
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // A button has no use for the arrows: the window moves the focus with them.
        event->ignore();
        return;
    default:
        break;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        // Enter clicks only without Shift, Ctrl or Alt.
        const auto held = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (!held)
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::focusInEvent(QFocusEvent* event)
{
    setDefault(true);
    QPushButton::focusInEvent(event);
}

void TButton::focusOutEvent(QFocusEvent* event)
{
    setDefault(false);
    QPushButton::focusOutEvent(event);
}
