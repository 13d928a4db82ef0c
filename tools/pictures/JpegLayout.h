// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The marker segments of a single-scan JPEG stream and where its entropy-coded
// data lies, with the count of zero bytes stuffed after FF in that data.
struct JpegLayout {
    struct Segment {
        std::size_t offset;
        std::uint8_t marker;
        std::size_t length;
    };
    std::vector<Segment> segments; // from APP0 to SOS
    std::size_t entropyOffset = 0;
    std::size_t entropySize = 0;
    std::size_t stuffedZeros = 0;
};

// Throws std::runtime_error when the stream is not SOI, segments, one scan, EOI.
JpegLayout ReadJpegLayout(std::span<const std::uint8_t> stream);
