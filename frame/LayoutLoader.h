#pragma once

#include "FormBinding.h"
#include "PropertySet.h"
#include "layout/LayoutTree.h"

class TForm;

// Applies a parsed layout to a window: the window's properties in stored order,
// then each control, created through the window's class registry, given its
// properties in stored order and bound to the window's member of its name.
// Raises LayoutError.
void ApplyLayout(TForm& form, const layout::Object& root, const FormBinding& binding);
