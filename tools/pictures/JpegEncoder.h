// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "RgbImage.h"

#include <cstdint>
#include <vector>

// Encodes RGB pixels as a baseline JFIF stream: 4:2:0, all-ones quantisation,
// the standard Huffman tables, one interleaved scan.
std::vector<std::uint8_t> EncodeJpeg(const RgbImage& image);
