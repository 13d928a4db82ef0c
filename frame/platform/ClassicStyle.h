// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QProxyStyle>

// The classic look: the toolkit's Windows style, with push buttons drawn on their
// whole rectangle as the classic controls are, and the default-button emphasis as
// a dark frame on the outer edge around a raised button one pixel smaller.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
