// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/storedlayout/LayoutTree.h"

#include <stdexcept>
#include <string>

namespace layout {

// Any fault in a stored layout, from its text to the window built from it, with
// the position of what is wrong; what() is "line:column: message".
class LayoutError : public std::runtime_error {
public:
    LayoutError(Position position, const std::string& message);

    Position position() const { return position_; }
    const std::string& message() const { return message_; }

private:
    Position position_;
    std::string message_;
};

} // namespace layout
