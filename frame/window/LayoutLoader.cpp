// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/window/LayoutLoader.h"

#include "frame/window/Form.h"

#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"
#include "frame/resources/ResourceLookup.h"
#include "frame/storedlayout/Parser.h"

#include <QString>

#include <set>
#include <span>

namespace {

using layout::LayoutError;

// The generic word at the end covers a kind that none of the cases names, so a message never lacks
// one.
std::string_view KindName(layout::ValueKind kind)
{
    switch (kind) {
    case layout::ValueKind::Integer: return Messages::LayoutNumber;
    case layout::ValueKind::String: return Messages::LayoutString;
    case layout::ValueKind::Identifier: return Messages::LayoutIdentifier;
    case layout::ValueKind::Boolean: return Messages::LayoutBoolean;
    case layout::ValueKind::Set: return Messages::LayoutSet;
    case layout::ValueKind::StringList: return Messages::LayoutStringList;
    }
    return Messages::LayoutValue;
}

// Holds only references, so the window and its binding must outlive it.
class FormHandlers : public HandlerResolver {
public:
    FormHandlers(TForm& form, const FormBinding& binding) : form_(form), binding_(binding) {}

    // Never returns an empty handler: a name that the binding does not know for this window raises
    // LayoutError at the place where the name stands.
    TNotifyEvent Handler(const layout::Value& name) const override
    {
        if (TNotifyEvent handler = binding_.Handler(form_, name.text))
            return handler;
        throw LayoutError(name.position, Messages::Format(Messages::LayoutNoHandler, {form_.ClassName(), name.text}));
    }

private:
    TForm& form_;
    const FormBinding& binding_;
};

// Resolves one step of the path per call. For a path of two parts such as Font.Name, the first
// call finds Font and the second looks up Name in the sub-object's own property set. The stored
// property is passed on whole, so that messages can show its full path. The path must not be
// empty, as its front is read unchecked.
void ApplyProperty(TObject& object, const PropertySet& properties, std::span<const std::string> path,
                   const layout::Property& stored, const HandlerResolver& handlers)
{
    const PropertySet::Entry* entry = properties.Find(path.front());
    if (!entry)
        throw LayoutError(stored.position,
                          Messages::Format(Messages::LayoutNoProperty, {object.ClassName(), stored.pathText()}));
    if (entry->subObject) {
        // Stopping here also keeps the recursion from being handed an empty path.
        if (path.size() == 1)
            throw LayoutError(stored.position,
                              Messages::Format(Messages::LayoutNeedsSubProperty, {stored.pathText(), path.front()}));
        ApplyProperty(entry->subObjectOf(object), *entry->subObject, path.subspan(1), stored, handlers);
        return;
    }
    // A plain value has nothing below it, so the message names the second part as missing from the
    // first, not from the object's class.
    if (path.size() > 1)
        throw LayoutError(stored.position,
                          Messages::Format(Messages::LayoutNoProperty, {"'" + path.front() + "'", path[1]}));
    // Checked before apply, so that the entry only receives a value of the kind it declares.
    if (entry->kind != stored.value.kind)
        throw LayoutError(stored.value.position, Messages::Format(Messages::LayoutWrongKind,
                                                                  {stored.pathText(), KindName(entry->kind),
                                                                   KindName(stored.value.kind)}));
    entry->apply(object, stored.value, handlers);
}

void ApplyProperties(TObject& object, const PropertySet& properties, const layout::Object& stored,
                     const HandlerResolver& handlers)
{
    for (const layout::Property& p : stored.properties)
        ApplyProperty(object, properties, p.path, p, handlers);
}

// Serves one layout: the set of names taken grows over the whole tree and is not cleared.
class ControlBuilder {
public:
    ControlBuilder(TForm& form, const FormBinding& binding) : form_(form), binding_(binding), handlers_(form, binding) {}

    void ApplyWindow(const layout::Object& root)
    {
        // Compared before anything is set, so a layout for another class leaves the window
        // untouched.
        if (root.className != form_.ClassName())
            throw LayoutError(root.position,
                              Messages::Format(Messages::LayoutWrongClass, {root.className, form_.ClassName()}));
        form_.SetName(root.name);
        ApplyProperties(form_, TForm::Properties(), root, handlers_);
        CreateChildren(form_, root);
    }

private:
    // Works depth first: a control is registered, named, given its properties and bound before its
    // own children are created inside its widget. An error ends the walk and leaves the controls
    // made so far in place.
    void CreateChildren(QWidget& parent, const layout::Object& stored)
    {
        for (const layout::Object& child : stored.children) {
            const ControlClass* cls = binding_.Classes().Find(child.className);
            if (!cls)
                throw LayoutError(child.position, Messages::Format(Messages::LayoutClassNotFound, {child.className}));
            // The set is shared by all levels, so two controls called Button1 clash even under
            // different parents. The window's own name is not entered.
            if (!names_.insert(child.name).second)
                throw LayoutError(child.position, Messages::Format(Messages::LayoutDuplicateName, {child.name}));
            TControl* control = cls->create(parent);
            form_.AddControl(*control);
            control->SetName(child.name);
            ApplyProperties(*control, cls->properties(), child, handlers_);
            if (!binding_.BindField(form_, child.name, *control))
                throw LayoutError(child.position, Messages::Format(Messages::LayoutNoMember,
                                                                   {form_.ClassName(), child.className, child.name}));
            CreateChildren(control->Widget(), child);
        }
    }

    TForm& form_;
    const FormBinding& binding_;
    FormHandlers handlers_;
    std::set<std::string> names_;
};

} // namespace

void ApplyLayout(TForm& form, const layout::Object& root, const FormBinding& binding)
{
    ControlBuilder(form, binding).ApplyWindow(root);
}

void LoadForm(TForm& form)
{
    // The lookup uses the class name in capitals, TForm1 becoming TFORM1, while the error below
    // keeps the class's own spelling.
    const std::string resourceName = QString::fromUtf8(form.ClassName()).toUpper().toStdString();
    const auto bytes = FindResource(ResourceType::RCData, resourceName);
    if (!bytes)
        throw EResNotFound(Messages::Format(Messages::ResourceNotFound, {form.ClassName()}));
    // The text is a view into the resource's bytes, which stay alive in this scope until the call
    // returns.
    LoadForm(form, resourceName, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// Errors from parsing, from applying and from the check for unbound members meet in one handler,
// which adds the resource's name, the line and the column. A failure does not undo what was
// already applied to the window.
void LoadForm(TForm& form, const std::string& resourceName, std::string_view text)
{
    try {
        const layout::Object root = layout::Parse(text);
        ApplyLayout(form, root, form.Binding());
        // The window's code uses each of its members, so a layout that leaves one
        // empty cannot make a working window; the window's own block lacks it.
        const std::string_view unbound = form.Binding().UnboundField(form);
        if (!unbound.empty())
            throw LayoutError(root.position,
                              Messages::Format(Messages::LayoutMissingControl, {form.ClassName(), unbound}));
    } catch (const layout::LayoutError& e) {
        throw EReadError(Messages::Format(Messages::LayoutError,
                                          {resourceName, e.position().line, e.position().column, e.message()}));
    }
    // Reached only after the whole layout has been applied and checked. It stands outside the try
    // block, so an error raised here is not reported as one in the layout text.
    form.Loaded();
}
