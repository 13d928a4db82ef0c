// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/storedlayout/LayoutError.h"

namespace layout {

LayoutError::LayoutError(Position position, const std::string& message)
    : std::runtime_error(std::to_string(position.line) + ":" + std::to_string(position.column) + ": " + message)
    , position_(position)
    , message_(message)
{
}

} // namespace layout
