#include "frame/controls/PropertySet.h"

#include <limits>

namespace property {

int InRange(std::string_view name, const layout::Value& value, ValueRange range)
{
    if (value.integer >= range.min && value.integer <= range.max)
        return value.integer;
    const std::string limits = range.max == std::numeric_limits<int>::max()
                                   ? "be at least " + std::to_string(range.min)
                                   : "lie between " + std::to_string(range.min) + " and " + std::to_string(range.max);
    throw layout::LayoutError(value.position, "'" + std::string(name) + "' must " + limits + ", not " +
                                                  std::to_string(value.integer));
}

PropertySet::Entry Ignored(std::string_view name, layout::ValueKind kind)
{
    return PropertySet::Entry{name, kind, [](TObject&, const layout::Value&, const HandlerResolver&) {}};
}

PropertySet::Entry Constant(std::string_view name, bool honoured)
{
    return PropertySet::Entry{name, layout::ValueKind::Boolean,
            [name, honoured](TObject&, const layout::Value& v, const HandlerResolver&) {
                if (v.boolean != honoured)
                    throw layout::LayoutError(v.position, "'" + std::string(name) + "' can only be " +
                                                              (honoured ? "true" : "false") + " here");
            }};
}

} // namespace property
