// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "JpegLayout.h"

#include <stdexcept>
#include <string>

namespace {

// Checks the frame of a JPEG stream and maps its parts without decoding them. From just after SOI
// it hops from segment to segment by their lengths until SOS, then takes all bytes up to the
// closing EOI as entropy-coded data.
constexpr std::uint8_t kSos = 0xDA;

[[noreturn]] void Fail(const char* why)
{
    throw std::runtime_error(std::string("JPEG stream: ") + why);
}

} // namespace

JpegLayout ReadJpegLayout(std::span<const std::uint8_t> stream)
{
    if (stream.size() < 4 || stream[0] != 0xFF || stream[1] != 0xD8)
        Fail("no SOI");
    JpegLayout layout;
    std::size_t at = 2;
    for (;;) {
        if (at + 4 > stream.size() || stream[at] != 0xFF)
            Fail("marker expected");
        const std::uint8_t marker = stream[at + 1];
        const std::size_t length = std::size_t(stream[at + 2]) << 8 | stream[at + 3];
        layout.segments.push_back({at, marker, length});
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next at 20.
        at += 2 + length;
        if (at > stream.size())
            Fail("segment runs past the end");
        if (marker == kSos)
            break;
    }
    const std::size_t end = stream.size() - 2;
    if (at > end || stream[end] != 0xFF || stream[end + 1] != 0xD9)
        Fail("no EOI at the end");
    layout.entropyOffset = at;
    layout.entropySize = end - at;
    for (std::size_t i = at; i + 1 < end; ++i) {
        if (stream[i] == 0xFF && stream[i + 1] == 0x00)
            ++layout.stuffedZeros;
    }
    return layout;
}
