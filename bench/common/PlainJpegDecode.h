// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A decoded picture: rows of blue, green, red, top row first.
struct PlainPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The yardstick for the picture class: libjpeg called directly with the same
// parameters (float IDCT, fancy upsampling, BGR rows), rows straight into one
// buffer that is reused between calls. The buffer keeps one spare word so that
// the last pixel can be read as a whole word.
void PlainJpegDecode(std::span<const std::byte> jpeg, PlainPicture& into);
