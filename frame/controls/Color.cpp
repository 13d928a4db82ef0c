// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/Color.h"

#include <array>

// Ties the layout's colour names to palette roles, so that a control refers to a role and not to a
// fixed RGB value. SetTextColor uses the same mapping to copy system brushes into a control's
// palette. A value outside the enumeration falls back to the Window role.
QPalette::ColorRole PaletteRole(TColor color)
{
    switch (color) {
    case clBtnFace: return QPalette::Button;
    case clBtnText: return QPalette::ButtonText;
    case clWindow: return QPalette::Base;
    case clWindowText: return QPalette::WindowText;
    case clHighlight: return QPalette::Highlight;
    case clHighlightText: return QPalette::HighlightedText;
    }
    return QPalette::Window;
}

void SetTextColor(QPalette& palette, TColor color, const QPalette& system)
{
    // With clWindowText each role copies its own system brush; with clHighlight all three text
    // roles get the Highlight brush of their group.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setBrush(group, role, system.brush(group, color == clWindowText ? role : PaletteRole(color)));
}

std::span<const EnumName<TColor>> ColorNames()
{
    // Static, because the returned span only points at the array.
    static constexpr std::array<EnumName<TColor>, 6> names{{
        {clBtnFace, "clBtnFace"},
        {clBtnText, "clBtnText"},
        {clWindow, "clWindow"},
        {clWindowText, "clWindowText"},
        {clHighlight, "clHighlight"},
        {clHighlightText, "clHighlightText"},
    }};
    return names;
}
