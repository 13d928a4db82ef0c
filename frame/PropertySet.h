#pragma once

#include "Object.h"
#include "layout/LayoutTree.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>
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

// A layout that parsed but cannot be applied, with where the fault stands:
// unknown class, property, value or handler.
class LayoutError : public std::runtime_error {
public:
    LayoutError(layout::Position position, const std::string& message)
        : std::runtime_error(message), position_(position) {}
    layout::Position position() const { return position_; }

private:
    layout::Position position_;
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
    throw LayoutError(where, "'" + text + "' is not a valid value here");
}

template <class T>
PropertySet::Entry Integer(std::string_view name, void (T::*set)(int))
{
    return PropertySet::Entry{name, layout::ValueKind::Integer,
            [set](TObject& o, const layout::Value& v, const HandlerResolver&) { (static_cast<T&>(o).*set)(v.integer); }};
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

// A property path such as Font.Height continues in the sub-object's own set.
template <class T, class S>
PropertySet::Entry SubObject(std::string_view name, S& (T::*get)(), const PropertySet& properties)
{
    return {name, &properties, [get](TObject& o) -> TObject& { return (static_cast<T&>(o).*get)(); }};
}

} // namespace property
