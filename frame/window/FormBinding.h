// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/Control.h"
#include "frame/controls/ControlClass.h"
#include "frame/core/Object.h"

#include <functional>
#include <string_view>
#include <vector>

class TForm;

// What a window class tells the layout loader: the control classes its layout
// may name, its member per control and its handlers, all by name.
class FormBinding {
public:
    explicit FormBinding(ClassRegistry classes) : classes_(std::move(classes)) {}
    virtual ~FormBinding() = default;

    const ClassRegistry& Classes() const { return classes_; }
    // Points the member of that name at the control; false when there is no
    // such member or it holds another class.
    virtual bool BindField(TForm& form, std::string_view name, TControl& control) const = 0;
    // The handler of that name bound to the form, or an empty function.
    virtual TNotifyEvent Handler(TForm& form, std::string_view name) const = 0;
    // The name of a member that holds no control yet, or an empty name when all do.
    virtual std::string_view UnboundField(const TForm& form) const = 0;

private:
    ClassRegistry classes_;
};

// The binding of one window class F, built from tables of members and handlers.
template <class F>
class TFormBinding : public FormBinding {
public:
    struct FieldEntry {
        std::string_view name;
        std::function<bool(F&, TControl&)> assign;
        std::function<bool(const F&)> bound;
    };
    struct HandlerEntry {
        std::string_view name;
        void (F::*method)(TObject*);
    };

    TFormBinding(ClassRegistry classes, std::vector<FieldEntry> fields, std::vector<HandlerEntry> handlers)
        : FormBinding(std::move(classes)), fields_(std::move(fields)), handlers_(std::move(handlers)) {}

    bool BindField(TForm& form, std::string_view name, TControl& control) const override
    {
        for (const FieldEntry& f : fields_)
            if (f.name == name)
                return f.assign(static_cast<F&>(form), control);
        return false;
    }

    std::string_view UnboundField(const TForm& form) const override
    {
        for (const FieldEntry& f : fields_)
            if (!f.bound(static_cast<const F&>(form)))
                return f.name;
        return {};
    }

    TNotifyEvent Handler(TForm& form, std::string_view name) const override
    {
        for (const HandlerEntry& h : handlers_)
            if (h.name == name)
                return [&form, method = h.method](TObject* sender) { (static_cast<F&>(form).*method)(sender); };
        return {};
    }

private:
    std::vector<FieldEntry> fields_;
    std::vector<HandlerEntry> handlers_;
};

// A member of form class F that holds a control of class C.
template <class F, class C>
typename TFormBinding<F>::FieldEntry Field(std::string_view name, C* F::*member)
{
    return {name, [member](F& form, TControl& control) {
                C* typed = dynamic_cast<C*>(&control);
                if (typed)
                    form.*member = typed;
                return typed != nullptr;
            },
            [member](const F& form) { return form.*member != nullptr; }};
}

template <class F>
typename TFormBinding<F>::HandlerEntry Handler(std::string_view name, void (F::*method)(TObject*))
{
    return {name, method};
}
