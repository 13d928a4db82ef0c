// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/PropertySet.h"

#include <QColor>
#include <QPalette>

// A colour as the layout names it: a system colour that follows the desktop's scheme.
enum TColor { clBtnFace, clBtnText, clWindow, clWindowText, clHighlight, clHighlightText };

// The palette role that carries each system colour.
QPalette::ColorRole PaletteRole(TColor color);
std::span<const EnumName<TColor>> ColorNames();
// Makes the colour, taken from the system's colours, the text colour of every kind
// of control: labels, buttons and edits each read a role of their own, and the
// system's text colour is each one's own.
void SetTextColor(QPalette& palette, TColor color, const QPalette& system);
