// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/resources/ResourceStream.h"

#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"

namespace {

// Opens an embedded resource as a stream. The lookup runs before the base stream is built, so a
// missing resource throws and no stream comes into being.
std::span<const std::byte> Open(std::string_view name, ResourceType type)
{
    if (auto bytes = FindResource(type, name))
        return *bytes;
    throw EResNotFound(Messages::Format(Messages::ResourceNotFound, {name}));
}

} // namespace

TResourceStream::TResourceStream(std::string_view name, ResourceType type)
    : TCustomMemoryStream(Open(name, type))
{
}
