#include "frame/window/LayoutLoader.h"

#include "frame/window/Form.h"

#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"
#include "frame/layout/Parser.h"
#include "frame/resources/ResourceLookup.h"

#include <QString>

#include <set>
#include <span>

namespace {

using layout::LayoutError;

const char* KindName(layout::ValueKind kind)
{
    switch (kind) {
    case layout::ValueKind::Integer: return "a number";
    case layout::ValueKind::String: return "a string";
    case layout::ValueKind::Identifier: return "an identifier";
    case layout::ValueKind::Boolean: return "true or false";
    case layout::ValueKind::Set: return "a set";
    case layout::ValueKind::StringList: return "a list of strings";
    }
    return "a value";
}

class FormHandlers : public HandlerResolver {
public:
    FormHandlers(TForm& form, const FormBinding& binding) : form_(form), binding_(binding) {}

    TNotifyEvent Handler(const layout::Value& name) const override
    {
        if (TNotifyEvent handler = binding_.Handler(form_, name.text))
            return handler;
        throw LayoutError(name.position,
                            std::string(form_.ClassName()) + " has no handler '" + name.text + "'");
    }

private:
    TForm& form_;
    const FormBinding& binding_;
};

void ApplyProperty(TObject& object, const PropertySet& properties, std::span<const std::string> path,
                   const layout::Property& stored, const HandlerResolver& handlers)
{
    const PropertySet::Entry* entry = properties.Find(path.front());
    if (!entry)
        throw LayoutError(stored.position, std::string(object.ClassName()) + " has no property '" +
                                               stored.pathText() + "'");
    if (entry->subObject) {
        if (path.size() == 1)
            throw LayoutError(stored.position, "'" + stored.pathText() + "' needs a property of it, such as '" +
                                                   path.front() + ".Name'");
        ApplyProperty(entry->subObjectOf(object), *entry->subObject, path.subspan(1), stored, handlers);
        return;
    }
    if (path.size() > 1)
        throw LayoutError(stored.position, "'" + path.front() + "' has no property '" + path[1] + "'");
    if (entry->kind != stored.value.kind)
        throw LayoutError(stored.value.position, "'" + stored.pathText() + "' takes " + KindName(entry->kind) +
                                                     ", not " + KindName(stored.value.kind));
    entry->apply(object, stored.value, handlers);
}

void ApplyProperties(TObject& object, const PropertySet& properties, const layout::Object& stored,
                     const HandlerResolver& handlers)
{
    for (const layout::Property& p : stored.properties)
        ApplyProperty(object, properties, p.path, p, handlers);
}

class ControlBuilder {
public:
    ControlBuilder(TForm& form, const FormBinding& binding) : form_(form), binding_(binding), handlers_(form, binding) {}

    void ApplyWindow(const layout::Object& root)
    {
        if (root.className != form_.ClassName())
            throw LayoutError(root.position, "the layout is for class '" + root.className + "', not '" +
                                                 form_.ClassName() + "'");
        form_.SetName(root.name);
        ApplyProperties(form_, TForm::Properties(), root, handlers_);
        CreateChildren(form_, root);
    }

private:
    void CreateChildren(QWidget& parent, const layout::Object& stored)
    {
        for (const layout::Object& child : stored.children) {
            const ControlClass* cls = binding_.Classes().Find(child.className);
            if (!cls)
                throw LayoutError(child.position, "unknown class '" + child.className + "'");
            if (!names_.insert(child.name).second)
                throw LayoutError(child.position, "a second control named '" + child.name + "'");
            TControl* control = cls->create(parent);
            form_.AddControl(*control);
            control->SetName(child.name);
            ApplyProperties(*control, cls->properties(), child, handlers_);
            if (!binding_.BindField(form_, child.name, *control))
                throw LayoutError(child.position, std::string(form_.ClassName()) + " has no member '" +
                                                      child.name + "' of class " + child.className);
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
    const std::string resourceName = QString::fromUtf8(form.ClassName()).toUpper().toStdString();
    const auto bytes = FindResource(ResourceType::RCData, resourceName);
    if (!bytes)
        throw EResNotFound(Messages::Format(Messages::ResourceNotFound, {form.ClassName()}));
    LoadForm(form, resourceName, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

void LoadForm(TForm& form, const std::string& resourceName, std::string_view text)
{
    try {
        ApplyLayout(form, layout::Parse(text), form.Binding());
    } catch (const layout::LayoutError& e) {
        throw EReadError(Messages::Format(Messages::LayoutError,
                                          {resourceName, e.position().line, e.position().column, e.message()}));
    }
    form.Loaded();
}
