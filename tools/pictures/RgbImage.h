// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <vector>

// Packed 8-bit RGB pixels, rows top-down with no padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint8_t& Sample(int x, int y, int channel) { return pixels[(std::size_t(y) * width + x) * 3 + channel]; }
};
