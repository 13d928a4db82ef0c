/*
 * Maps the layout's system colours to palette roles and lists the names under which a layout
 * stores them.
 */
#include "Color.h"

#include <array>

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
    // The switch names every enumerator, so only a value outside the enumeration gets here.
    return QPalette::Window;
}

std::span<const EnumName<TColor>> ColorNames()
{
    // Static, since callers get a span into it.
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
