// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "JpegMessages.h"

#include "LibjpegInternals.h"

#include <array>
#include <string_view>

namespace {

#define RELEASE_6B_NAME(name) #name,
// Built from the same list as the Release6b enum, so a name's index here equals its enumerator's
// value.
constexpr std::string_view release6bNames[] = {RELEASE_6B_FATAL_MESSAGES(RELEASE_6B_NAME)};
#undef RELEASE_6B_NAME

// The library's own names in its order, from its message list.
constexpr std::string_view libraryNames[] = {
#define JMESSAGE(code, string) #code,
#include <jerror.h>
};
// Holds the list to one name per message code, so that an index into it can stand for the
// library's code.
static_assert(std::size(libraryNames) == JMSG_LASTMSGCODE);

// Worked out at compile time by matching names: JERR_BAD_PRECISION maps to 15, its place in the 6b
// list, whatever code the library gives it. A name without a match, warnings and traces included,
// keeps its own code, which may equal another message's 6b number.
constexpr auto release6bNumbers = [] {
    std::array<int, std::size(libraryNames)> numbers{};
    for (std::size_t code = 0; code < numbers.size(); ++code) {
        numbers[code] = int(code);
        for (std::size_t number = 0; number < std::size(release6bNames); ++number)
            if (release6bNames[number] == libraryNames[code])
                numbers[code] = int(number);
    }
    return numbers;
}();

} // namespace

int Release6bNumber(int libraryCode)
{
    // Codes outside the library's list come back unchanged, so the lookup below stays within the
    // table.
    if (libraryCode < 0 || std::size_t(libraryCode) >= release6bNumbers.size())
        return libraryCode;
    return release6bNumbers[std::size_t(libraryCode)];
}
