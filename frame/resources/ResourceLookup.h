// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// Kinds of embedded resource; the numbers are the classic resource type codes.
enum class ResourceType : int {
    Bitmap = 2,
    RCData = 10,
    GroupIcon = 14,
    Manifest = 24,
};

// Finds an embedded resource by type and name, comparing names without regard
// to case. The bytes lie in the program image and live as long as the program.
std::optional<std::span<const std::byte>> FindResource(ResourceType type, std::string_view name);

// The folder of one type in the resource tree, named by its number; the names
// in it are in upper case.
QString ResourceFolder(ResourceType type);
