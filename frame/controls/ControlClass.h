#pragma once

#include "frame/controls/Control.h"
#include "frame/controls/PropertySet.h"

#include <QWidget>
#include <string_view>
#include <vector>

// What the layout loader needs of a control class: its name, how to make one, its properties.
struct ControlClass {
    std::string_view name;
    TControl* (*create)(QWidget& parent);
    const PropertySet& (*properties)();
};

template <class C>
ControlClass ClassOf(std::string_view name)
{
    return {name, [](QWidget& parent) -> TControl* { return new C(&parent); }, &C::Properties};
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

private:
    std::vector<ControlClass> classes_;
};
