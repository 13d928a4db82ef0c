// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/core/Stream.h"
#include "frame/resources/ResourceLookup.h"

#include <string_view>

// A read-only stream over an embedded resource's bytes where they lie.
class TResourceStream : public TCustomMemoryStream {
public:
    // Raises EResNotFound, naming the resource exactly as asked for.
    TResourceStream(std::string_view name, ResourceType type);
};
