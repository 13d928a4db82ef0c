// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/core/Messages.h"

#include <cstdio>

namespace Messages {

namespace {

std::string Filled(char conversion, const Arg& arg)
{
    if (!arg.isNumber)
        return std::string(arg.text);
    // Room for the longest 64-bit number: 20 characters and the closing null.
    char buffer[32];
    // Only the low 32 bits are shown: 0x123456789 gives 23456789.
    if (conversion == 'p')
        std::snprintf(buffer, sizeof buffer, "%08llX", static_cast<unsigned long long>(arg.number) & 0xFFFFFFFFull);
    else
        std::snprintf(buffer, sizeof buffer, "%lld", arg.number);
    return buffer;
}

} // namespace

std::string detail::Fill(std::string_view pattern, std::span<const Arg> args)
{
    std::string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        // Neither this step nor `next` is checked against its end: Pattern has refused a lone "%"
        // and matched the count. "%d%%" with 7 gives "7%", and a "%" inside an argument is copied
        // as it is.
        const char conversion = pattern[++i];
        if (conversion == '%')
            out += '%';
        else
            out += Filled(conversion, *next++);
    }
    return out;
}

} // namespace Messages
