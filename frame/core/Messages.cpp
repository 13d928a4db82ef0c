// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/core/Messages.h"

#include <cstdio>

namespace Messages {

// Expands a message pattern in one pass, taking arguments strictly left to right and copying all
// other text, so a mismatched list still yields text: a conversion without an argument stays as
// written and surplus arguments are ignored.
std::string Format(std::string_view pattern, std::initializer_list<Arg> args)
{
    std::string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '%' || i + 1 == pattern.size()) {
            out += c;
            continue;
        }
        const char conversion = pattern[++i];
        if (conversion == '%') {
            out += '%';
            continue;
        }
        if (next == args.end()) {
            out += '%';
            out += conversion;
            continue;
        }
        const Arg& arg = *next++;
        char buffer[32];
        switch (conversion) {
        case 's':
            out += arg.text;
            break;
        case 'd':
            std::snprintf(buffer, sizeof buffer, "%lld", arg.number);
            out += buffer;
            break;
        case 'p':
            // Only the low 32 bits are printed, so 0x555512345678 gives 12345678.
            std::snprintf(buffer, sizeof buffer, "%08llX",
                          static_cast<unsigned long long>(arg.number) & 0xFFFFFFFFull);
            out += buffer;
            break;
        // The argument is already taken at this point, so an unknown letter uses one up too.
        default:
            out += '%';
            out += conversion;
        }
    }
    return out;
}

} // namespace Messages
