// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace layout {

// Where a token starts: 1-based line and 1-based column, the column counted in code points.
struct Position {
    int line = 1;
    int column = 1;
};

enum class ValueKind { Integer, String, Identifier, Boolean, Set, StringList };

// A property value; only the member that belongs to its kind is filled.
struct Value {
    ValueKind kind = ValueKind::Integer;
    Position position;
    std::int32_t integer = 0;
    bool boolean = false;
    std::string text;                // String (decoded, UTF-8) or Identifier
    std::vector<std::string> items;  // Set (identifiers) or StringList (decoded strings)
};

// One stored property: a dotted path such as Font.Height and its value.
struct Property {
    std::vector<std::string> path;
    Position position;
    Value value;

    std::string pathText() const
    {
        std::string joined;
        for (const std::string& part : path) {
            if (!joined.empty())
                joined += '.';
            joined += part;
        }
        return joined;
    }
};

// A stored object: its properties in stored order, then its children in creation order.
struct Object {
    std::string className;
    std::string name;
    Position position;
    std::vector<Property> properties;
    std::vector<Object> children;
};

} // namespace layout
