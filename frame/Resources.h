#pragma once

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

// Root of the resource tree: a folder per type number, names in upper case.
std::string_view ResourceRoot();
