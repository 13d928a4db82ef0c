// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/platform/ClassicStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    constexpr auto ownLook = QStyleOptionButton::Flat | QStyleOptionButton::HasMenu | QStyleOptionButton::CommandLinkButton;
    if (element != CE_PushButtonBevel || !button || (button->features & ownLook)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The Windows style keeps a pixel round every auto-default button for the
    // emphasis, drawn or not; the classic button uses its whole rectangle.
    QStyleOptionButton panel = *button;
    if (button->features & QStyleOptionButton::DefaultButton) {
        painter->save();
        // The classic emphasis has the window-frame colour, which is the palette's window text.
        painter->setPen(button->palette.windowText().color());
        painter->setBrush(Qt::NoBrush);
        // A one-pixel outline of a rectangle one pixel smaller covers exactly the outer edge.
        painter->drawRect(button->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        panel.rect.adjust(1, 1, -1, -1);
    }
    proxy()->drawPrimitive(PE_PanelButtonCommand, &panel, painter, widget);
}
