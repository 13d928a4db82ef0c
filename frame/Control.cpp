/*
 * Keeps the state that a layout sets on a control and carries it over to the Qt widget behind it.
 * Stored values come in through the table in Properties(), whose entries call the setters. Bounds,
 * colour, tab stop and font reach the widget at once, while alignment is only recorded here with
 * the anchors it implies. The flag parentFont_ decides in ApplyFont and ScaleBy whether the
 * control's own font counts.
 */
#include "Control.h"

#include <QAccessibleWidget>

#include <array>
#include <cstdlib>

namespace {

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
    // Succeeds only where the widget object is a TControl too; a null or plain Qt widget gives
    // null.
    const auto* control = dynamic_cast<const TControl*>(widget);
    if (!control || control->AccessibleRole() == QAccessible::NoRole)
        return nullptr;
    return new QAccessibleWidget(widget, control->AccessibleRole(), QString::fromStdString(control->AccessibleName()));
}

} // namespace

// Rounds to the nearest integer, halves away from zero: 5 * 3 / 2 gives (15 + 1) / 2 = 8, and -5
// gives -8. The divider must not be zero.
int MulDivRound(int value, int multiplier, int divider)
{
    const long long product = static_cast<long long>(value) * multiplier;
    const long long half = std::llabs(static_cast<long long>(divider)) / 2;
    const bool negative = (product < 0) != (divider < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(divider));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

TControl::TControl(QWidget& widget) : widget_(widget)
{
    // A static initialiser runs once, so the factory is installed with the first control and not
    // again for later ones.
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(ControlAccessible);
        return true;
    }();
    // A change reported by the own font ends the use of the parent's, even when ParentFont was set
    // before.
    font_.OnChange = [this] {
        parentFont_ = false;
        ApplyFont();
    };
}

const PropertySet& TControl::Properties()
{
    // The null base ends the search: a name missing here is not found.
    static const PropertySet set(nullptr, {
        property::Integer<TControl>("Left", &TControl::SetLeft),
        property::Integer<TControl>("Top", &TControl::SetTop),
        property::Integer<TControl>("Width", &TControl::SetWidth),
        property::Integer<TControl>("Height", &TControl::SetHeight),
        property::Enumeration<TControl, TAlign>("Align", &TControl::SetAlign, alignNames),
        property::Set<TControl>("Anchors", &TControl::SetAnchors, anchorNames),
        property::Integer<TControl>("ExplicitLeft", &TControl::SetExplicitLeft),
        property::Integer<TControl>("ExplicitTop", &TControl::SetExplicitTop),
        property::Integer<TControl>("ExplicitWidth", &TControl::SetExplicitWidth),
        property::Integer<TControl>("ExplicitHeight", &TControl::SetExplicitHeight),
        property::Integer<TControl>("TabOrder", &TControl::SetTabOrder),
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
    widget_.setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}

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
    // Replaces anchors set earlier, so a layout's own Anchors hold only when stored after Align.
    anchors_ = AnchorsOfAlign(align);
}

void TControl::SetTabStop(bool tabStop)
{
    tabStop_ = tabStop;
    // Without a tab stop the Tab key passes the control by, but a click still focuses it.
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
}

void TControl::SetColor(TColor color)
{
    color_ = color;
    widget_.setBackgroundRole(PaletteRole(color));
}

void TControl::ScaleBy(int multiplier, int divider)
{
    // Scales the edges and derives the size from them, so that neighbours still meet. At 3 / 2,
    // left 1 and width 1 give edges 2 and 3, hence width 1; scaling the width by itself would give
    // 2 and overlap a neighbour whose left moves from 2 to 3.
    const int left = MulDivRound(Left(), multiplier, divider);
    const int top = MulDivRound(Top(), multiplier, divider);
    const int right = MulDivRound(Left() + Width(), multiplier, divider);
    const int bottom = MulDivRound(Top() + Height(), multiplier, divider);
    SetBounds(left, top, right - left, bottom - top);
    if (!parentFont_)
        font_.SetHeight(MulDivRound(font_.Height(), multiplier, divider));
}
