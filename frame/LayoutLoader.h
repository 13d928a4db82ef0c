#pragma once

#include "FormBinding.h"
#include "layout/LayoutTree.h"

#include <stdexcept>
#include <string>

class TForm;

// A layout that parsed but cannot be applied: unknown class, property, value or handler.
class LayoutError : public std::runtime_error {
public:
    LayoutError(layout::Position position, const std::string& message)
        : std::runtime_error(message), position_(position) {}
    layout::Position position() const { return position_; }

private:
    layout::Position position_;
};

// Applies a parsed layout to a window: the window's properties in stored order,
// then each control, created through the window's class registry, given its
// properties in stored order and bound to the window's member of its name.
void ApplyLayout(TForm& form, const layout::Object& root, const FormBinding& binding);
