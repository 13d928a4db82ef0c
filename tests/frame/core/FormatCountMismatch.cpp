// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Must not compile: the pattern takes two arguments and the call gives one.
#include "frame/core/Messages.h"

std::string DroppedArgument()
{
    return Messages::Format(Messages::LayoutExpected, {"one"});
}
