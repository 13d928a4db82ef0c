// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/PropertySet.h"
#include "frame/core/Object.h"

#include <string>
#include <vector>

class QPlainTextEdit;

// The lines of a text box, as a layout stores them under Lines.Strings.
class TStrings : public TObject {
public:
    explicit TStrings(QPlainTextEdit& box) : box_(box) {}
    const char* ClassName() const override { return "TStrings"; }
    static const PropertySet& Properties();

    // Clears the box, then appends each line with its line break; the insertion
    // point ends just after what was appended, with nothing selected.
    void SetStrings(const std::vector<std::string>& lines);

private:
    QPlainTextEdit& box_;
};
