// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/Control.h"
#include "frame/controls/PropertySet.h"

#include <QWidget>
#include <string_view>
#include <vector>

// What the frame needs of a control class: its name, how to make one, its
// properties, and whether it takes typed text.
struct ControlClass {
    std::string_view name;
    TControl* (*create)(QWidget& parent);
    const PropertySet& (*properties)();
    bool takesTypedText;
};

// The entry of control class C, as the class itself describes it.
template <class C>
ControlClass ClassOf()
{
    return {C::StaticClassName, [](QWidget& parent) -> TControl* { return new C(&parent); }, &C::Properties,
            C::TakesTypedText};
}

// The control classes that one window's layout may name.
class ClassRegistry {
public:
    ClassRegistry(std::initializer_list<ControlClass> classes) : classes_(classes) {}
    const ControlClass* Find(std::string_view name) const
    {
        for (const ControlClass& c : classes_)
            if (c.name == name)
                return &c;
        return nullptr;
    }
    bool AnyTakesTypedText() const
    {
        for (const ControlClass& c : classes_)
            if (c.takesTypedText)
                return true;
        return false;
    }

private:
    std::vector<ControlClass> classes_;
};
