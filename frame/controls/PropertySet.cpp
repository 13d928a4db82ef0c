// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/PropertySet.h"

#include <limits>

namespace property {

int InRange(std::string_view name, const layout::Value& value, ValueRange range)
{
    // Both ends pass: for TabOrder, {-1, 32767}, a stored -1 is returned and -2 falls through to
    // the errors below.
    if (value.integer >= range.min && value.integer <= range.max)
        return value.integer;
    // A maximum of INT_MAX stands for no upper limit, so the message gives the minimum alone, as
    // for a 0 in PixelsPerInch.
    if (range.max == std::numeric_limits<int>::max())
        throw layout::LayoutError(value.position,
                                  Messages::Format(Messages::LayoutAtLeast, {name, range.min, value.integer}));
    throw layout::LayoutError(value.position, Messages::Format(Messages::LayoutBetween,
                                                               {name, range.min, range.max, value.integer}));
}

PropertySet::Entry Ignored(std::string_view name, layout::ValueKind kind)
{
    // The entry only records the kind; its action checks nothing, unlike the overload that takes
    // names.
    return PropertySet::Entry{name, kind, [](TObject&, const layout::Value&, const HandlerResolver&) {}};
}

PropertySet::Entry Constant(std::string_view name, bool honoured)
{
    // The action outlives this call, so it copies both captures; the characters behind name must
    // live as long as the entry.
    return PropertySet::Entry{name, layout::ValueKind::Boolean,
            [name, honoured](TObject&, const layout::Value& v, const HandlerResolver&) {
                // The honoured value passes without touching the object.
                if (v.boolean != honoured)
                    throw layout::LayoutError(v.position, Messages::Format(Messages::LayoutOnlyValue,
                                                                           {name, honoured ? "true" : "false"}));
            }};
}

} // namespace property
