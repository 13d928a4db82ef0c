// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/core/Messages.h"
#include "frame/core/Object.h"
#include "frame/storedlayout/LayoutError.h"
#include "frame/storedlayout/LayoutTree.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Resolves what a stored value may name outside its own object: the window's handlers.
class HandlerResolver {
public:
    virtual ~HandlerResolver() = default;
    // Raises LayoutError when the window class has no handler of that name.
    virtual TNotifyEvent Handler(const layout::Value& name) const = 0;
};

// The stored integers a property can honour, both ends included.
struct ValueRange {
    int min;
    int max;
};

// One name of an enumeration or of a set's members, as the layout spells it.
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// The properties that a layout may store for one class, one entry each.
class PropertySet {
public:
    using Apply = std::function<void(TObject&, const layout::Value&, const HandlerResolver&)>;
    using SubObjectOf = std::function<TObject&(TObject&)>;
    struct Entry {
        // A plain property.
        Entry(std::string_view name, layout::ValueKind kind, Apply apply)
            : name(name), kind(kind), apply(std::move(apply)) {}
        // A sub-object such as Font, whose own properties follow in the path.
        Entry(std::string_view name, const PropertySet* subObject, SubObjectOf subObjectOf)
            : name(name), kind(layout::ValueKind::Identifier), subObject(subObject),
              subObjectOf(std::move(subObjectOf)) {}

        std::string_view name;
        layout::ValueKind kind;
        Apply apply;
        const PropertySet* subObject = nullptr;
        SubObjectOf subObjectOf;
    };

    PropertySet(const PropertySet* base, std::initializer_list<Entry> entries)
        : base_(base), entries_(entries) {}

    // Looks in this class's entries, then in those of its base classes.
    const Entry* Find(std::string_view name) const
    {
        for (const Entry& e : entries_)
            if (e.name == name)
                return &e;
        return base_ ? base_->Find(name) : nullptr;
    }

private:
    const PropertySet* base_;
    std::vector<Entry> entries_;
};

namespace property {

// Looks an identifier up in a name table or raises LayoutError.
template <class E>
E Lookup(std::span<const EnumName<E>> names, const std::string& text, layout::Position where)
{
    for (const auto& n : names)
        if (n.name == text)
            return n.value;
    throw layout::LayoutError(where, Messages::Format(Messages::LayoutInvalidValue, {text}));
}

// The value, once it is known to lie in the range; raises LayoutError otherwise.
int InRange(std::string_view name, const layout::Value& value, ValueRange range);

// A number, refused outside the range, so that nothing done with it later can overflow.
template <class T>
PropertySet::Entry Integer(std::string_view name, void (T::*set)(int), ValueRange range)
{
    return PropertySet::Entry{name, layout::ValueKind::Integer,
            [set, name, range](TObject& o, const layout::Value& v, const HandlerResolver&) {
                (static_cast<T&>(o).*set)(InRange(name, v, range));
            }};
}

template <class T>
PropertySet::Entry String(std::string_view name, void (T::*set)(const std::string&))
{
    return PropertySet::Entry{name, layout::ValueKind::String,
            [set](TObject& o, const layout::Value& v, const HandlerResolver&) { (static_cast<T&>(o).*set)(v.text); }};
}

template <class T>
PropertySet::Entry Boolean(std::string_view name, void (T::*set)(bool))
{
    return PropertySet::Entry{name, layout::ValueKind::Boolean,
            [set](TObject& o, const layout::Value& v, const HandlerResolver&) { (static_cast<T&>(o).*set)(v.boolean); }};
}

template <class T>
PropertySet::Entry StringList(std::string_view name, void (T::*set)(const std::vector<std::string>&))
{
    return PropertySet::Entry{name, layout::ValueKind::StringList,
            [set](TObject& o, const layout::Value& v, const HandlerResolver&) { (static_cast<T&>(o).*set)(v.items); }};
}

template <class T, class E>
PropertySet::Entry Enumeration(std::string_view name, void (T::*set)(E), std::span<const EnumName<E>> names)
{
    return PropertySet::Entry{name, layout::ValueKind::Identifier,
            [set, names](TObject& o, const layout::Value& v, const HandlerResolver&) {
                (static_cast<T&>(o).*set)(Lookup(names, v.text, v.position));
            }};
}

// A set of identifiers, each naming one bit.
template <class T>
PropertySet::Entry Set(std::string_view name, void (T::*set)(unsigned), std::span<const EnumName<unsigned>> bits)
{
    return PropertySet::Entry{name, layout::ValueKind::Set,
            [set, bits](TObject& o, const layout::Value& v, const HandlerResolver&) {
                unsigned value = 0;
                for (const std::string& item : v.items)
                    value |= Lookup(bits, item, v.position);
                (static_cast<T&>(o).*set)(value);
            }};
}

template <class T>
PropertySet::Entry Event(std::string_view name, void (T::*set)(TNotifyEvent))
{
    return PropertySet::Entry{name, layout::ValueKind::Identifier,
            [set](TObject& o, const layout::Value& v, const HandlerResolver& handlers) {
                (static_cast<T&>(o).*set)(handlers.Handler(v));
            }};
}

// A property that stored layouts carry and the frame has no use for: the value
// must be of its kind (and, for an enumeration, one of its names) and is then dropped.
PropertySet::Entry Ignored(std::string_view name, layout::ValueKind kind);

template <class E>
PropertySet::Entry Ignored(std::string_view name, std::span<const EnumName<E>> names)
{
    return PropertySet::Entry{name, layout::ValueKind::Identifier,
            [names](TObject&, const layout::Value& v, const HandlerResolver&) { Lookup(names, v.text, v.position); }};
}

// A switch that the frame honours only one way: the other value is refused.
PropertySet::Entry Constant(std::string_view name, bool honoured);

// A property path such as Font.Height continues in the sub-object's own set.
template <class T, class S>
PropertySet::Entry SubObject(std::string_view name, S& (T::*get)(), const PropertySet& properties)
{
    return {name, &properties, [get](TObject& o) -> TObject& { return (static_cast<T&>(o).*get)(); }};
}

} // namespace property
