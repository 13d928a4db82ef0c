// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/Control.h"

#include "frame/controls/Limits.h"

#include <QAccessibleWidget>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace {

// Maps a control's layout properties onto the Qt widget it holds by reference. The property table
// binds names to setters, which keep alignment and anchors here for the arranging code and pass
// geometry, focus and colours on to the widget. Font changes, whether from the font object or from
// SetParentFont, meet in ApplyFont, which then settles the text colour. Scaling goes through
// ScaleWithin, which rounds and then limits each edge and the font height.
constexpr std::array<EnumName<TAlign>, 6> alignNames{{
    {alNone, "alNone"}, {alTop, "alTop"}, {alBottom, "alBottom"},
    {alLeft, "alLeft"}, {alRight, "alRight"}, {alClient, "alClient"},
}};

constexpr std::array<EnumName<unsigned>, 4> anchorNames{{
    {akLeft, "akLeft"}, {akTop, "akTop"}, {akRight, "akRight"}, {akBottom, "akBottom"},
}};

// Gives controls that Qt knows no interface for their role and instance name.
QAccessibleInterface* ControlAccessible(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    const auto* control = dynamic_cast<const TControl*>(widget);
    // A failed qobject_cast gives null, which dynamic_cast passes on, so this one test also covers
    // objects that are not widgets. Returning null leaves the object to Qt's other factories.
    if (!control || control->AccessibleRole() == QAccessible::NoRole)
        return nullptr;
    return new QAccessibleWidget(widget, control->AccessibleRole(), QString::fromStdString(control->AccessibleName()));
}

} // namespace

// Rounds to the nearest integer, halves away from zero, by working on magnitudes and putting the
// sign back last: 15 * 120 / 96 is (1800 + 48) / 96 = 19, and -5 * 1 / 2 is -((5 + 1) / 2) = -3.
// The divider must not be zero.
int MulDivRound(int value, int multiplier, int divider)
{
    const long long product = static_cast<long long>(value) * multiplier;
    const long long half = std::llabs(static_cast<long long>(divider)) / 2;
    const bool negative = (product < 0) != (divider < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(divider));
    // The product of two ints fits in 64 bits, but the quotient may not fit in an int: 2000000000
    // * 3 / 1 is held at 2147483647.
    constexpr long long lowest = std::numeric_limits<int>::min();
    constexpr long long highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(negative ? -magnitude : magnitude, lowest, highest));
}

int ScaleWithin(int value, int multiplier, int divider, ValueRange range)
{
    return std::clamp(MulDivRound(value, multiplier, divider), range.min, range.max);
}

TControl::TControl(QWidget& widget) : widget_(widget)
{
    // A static local, so the factory is installed once, by the first control built, however many
    // follow.
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(ControlAccessible);
        return true;
    }();
    font_.OnChange = [this] {
        // A change to the font makes it the control's own. The flag must be cleared first, or
        // ApplyFont would set the empty font again.
        parentFont_ = false;
        ApplyFont();
    };
}

const PropertySet& TControl::Properties()
{
    static const PropertySet set(nullptr, {
        property::Integer<TControl>("Left", &TControl::SetLeft, limits::Coordinate),
        property::Integer<TControl>("Top", &TControl::SetTop, limits::Coordinate),
        property::Integer<TControl>("Width", &TControl::SetWidth, limits::Size),
        property::Integer<TControl>("Height", &TControl::SetHeight, limits::Size),
        property::Enumeration<TControl, TAlign>("Align", &TControl::SetAlign, alignNames),
        property::Set<TControl>("Anchors", &TControl::SetAnchors, anchorNames),
        // Where an aligned control would return without its alignment; nothing here switches it off.
        property::Ignored("ExplicitLeft", layout::ValueKind::Integer),
        property::Ignored("ExplicitTop", layout::ValueKind::Integer),
        property::Ignored("ExplicitWidth", layout::ValueKind::Integer),
        property::Ignored("ExplicitHeight", layout::ValueKind::Integer),
        property::Integer<TControl>("TabOrder", &TControl::SetTabOrder, limits::TabOrder),
        property::Boolean<TControl>("TabStop", &TControl::SetTabStop),
        property::Enumeration<TControl, TColor>("Color", &TControl::SetColor, ColorNames()),
        property::Boolean<TControl>("ParentFont", &TControl::SetParentFont),
        property::Boolean<TControl>("Visible", &TControl::SetVisible),
        property::Boolean<TControl>("Enabled", &TControl::SetEnabled),
        property::SubObject<TControl, TFont>("Font", &TControl::Font, TFont::Properties()),
    });
    return set;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Negative sizes, which anchoring or scaling could ask for, become 0.
    widget_.setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}

// ArrangeControls compares a control's anchors with these: only a control whose set differs is
// placed by its anchors before alignment is applied.
unsigned TControl::AnchorsOfAlign(TAlign align)
{
    switch (align) {
    case alNone: return akLeft | akTop;
    case alTop: return akLeft | akTop | akRight;
    case alBottom: return akLeft | akRight | akBottom;
    case alLeft: return akLeft | akTop | akBottom;
    case alRight: return akRight | akTop | akBottom;
    case alClient: return akLeft | akTop | akRight | akBottom;
    }
    return akLeft | akTop;
}

void TControl::SetAlign(TAlign align)
{
    align_ = align;
    // Replaces any anchors set earlier, so anchors that differ from the alignment's must be set
    // after it.
    anchors_ = AnchorsOfAlign(align);
}

void TControl::SetTabStop(bool tabStop)
{
    tabStop_ = tabStop;
    // Without a tab stop the control is skipped by Tab but still takes the focus on a click.
    widget_.setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TControl::SetParentFont(bool parentFont)
{
    parentFont_ = parentFont;
    ApplyFont();
}

void TControl::ApplyFont()
{
    // An empty font resolves every attribute from the parent, as Qt propagates it.
    widget_.setFont(parentFont_ ? QFont() : font_.ToQFont());
    ApplyTextColor();
}

void TControl::ApplyTextColor()
{
    // Where the text colour is what the control inherits anyway it sets none, so
    // a new desktop scheme still reaches it: with the parent's font, or in a
    // window whose font has the system's text colour.
    if (parentFont_ || (widget_.isWindow() && font_.Color() == clWindowText)) {
        // Resets the palette only if this method set it, so a palette put there by other code
        // survives.
        if (ownTextColor_)
            widget_.setPalette(QPalette());
        ownTextColor_ = false;
        return;
    }
    // Starts from the widget's present palette, so that only the text roles change.
    QPalette palette = widget_.palette();
    SetTextColor(palette, font_.Color(), QGuiApplication::palette());
    widget_.setPalette(palette);
    ownTextColor_ = true;
}

void TControl::SetColor(TColor color)
{
    color_ = color;
    // Only the role is stored in the widget; the actual colour comes from its palette.
    widget_.setBackgroundRole(PaletteRole(color));
}

void TControl::ScaleBy(int multiplier, int divider)
{
    const auto scale = [&](int value, ValueRange range) { return ScaleWithin(value, multiplier, divider, range); };
    const int left = scale(Left(), limits::Coordinate);
    const int top = scale(Top(), limits::Coordinate);
    // Scales the far edges and not the sizes, so that controls that touch still touch. By 3/2,
    // left 3 and width 5 give edges 5 and 12, thus width 7, and a neighbour at 8 also moves to 12;
    // scaling the width alone would give 8 and overlap it.
    const int right = scale(Left() + Width(), limits::Coordinate);
    const int bottom = scale(Top() + Height(), limits::Coordinate);
    SetBounds(left, top, right - left, bottom - top);
    // A control with its parent's font is left out, as it takes its size from there.
    if (!parentFont_)
        font_.SetHeight(scale(font_.Height(), limits::FontHeight));
}
