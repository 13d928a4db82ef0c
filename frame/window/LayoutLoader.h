// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/storedlayout/LayoutTree.h"

#include <string>
#include <string_view>

class FormBinding;
class TForm;

// Applies a parsed layout to a window: the window's properties in stored order,
// then each control, created through the window's class registry, given its
// properties in stored order and bound to the window's member of its name.
// Raises LayoutError.
void ApplyLayout(TForm& form, const layout::Object& root, const FormBinding& binding);

// Builds the window from the layout resource named after its class: reads and
// applies it, checks that it made a control for every member of the window
// class, then lets the window finish (scaling, tab order, arrangement).
// Raises EResNotFound or EReadError.
void LoadForm(TForm& form);
// The same from layout text that the named resource holds; raises EReadError.
void LoadForm(TForm& form, const std::string& resourceName, std::string_view text);
