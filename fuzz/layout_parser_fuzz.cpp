// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Feeds arbitrary bytes to the layout parser: it must return a sound tree or raise LayoutError, nothing else.
#include "frame/storedlayout/Parser.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Aborts in every build, unlike assert, which NDEBUG removes.
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Lines and columns count from 1; only the line has an upper bound here.
void RequirePosition(layout::Position position, int lines)
{
    Require(position.line >= 1 && position.line <= lines && position.column >= 1);
}

// The root counts as depth 1, so a tree exactly kMaxNesting levels deep still passes.
void CheckTree(const layout::Object& object, int depth, int lines)
{
    Require(depth <= layout::kMaxNesting && !object.className.empty() && !object.name.empty());
    RequirePosition(object.position, lines);
    for (const layout::Property& property : object.properties) {
        // The layout loader reads the first part of a path without checking that there is one.
        Require(!property.path.empty());
        RequirePosition(property.position, lines);
        RequirePosition(property.value.position, lines);
    }
    for (const layout::Object& child : object.children)
        CheckTree(child, depth + 1, lines);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // One more than the newlines: "a\nb" has 2 lines and empty input has 1, which leaves an error
    // there a valid line.
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    try {
        CheckTree(layout::Parse(text), 1, lines);
    } catch (const layout::LayoutError& error) {
        RequirePosition(error.position(), lines);
        Require(!error.message().empty());
    }
    return 0;
}
