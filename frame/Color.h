#pragma once

#include "PropertySet.h"

#include <QColor>
#include <QPalette>

// A colour as the layout names it: a system colour that follows the desktop's scheme.
enum TColor { clBtnFace, clBtnText, clWindow, clWindowText, clHighlight, clHighlightText };

// The palette role that carries each system colour.
QPalette::ColorRole PaletteRole(TColor color);
std::span<const EnumName<TColor>> ColorNames();
