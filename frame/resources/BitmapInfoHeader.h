// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The header a device-independent bitmap begins with (BITMAPINFOHEADER, or a
// later, longer one that begins with it), as stored: little-endian. Stored
// bitmaps and the icon group's images share it.
struct BitmapInfoHeader {
    // The bytes the fields below are read from.
    static constexpr std::size_t StoredSize = 40;
    // BI_RGB, the only compression read.
    static constexpr std::uint32_t Uncompressed = 0;

    // Of the header as stored; the colour table or the pixels follow it.
    std::uint32_t size;
    std::int32_t width;
    // Negative for rows stored top-down; an icon's counts its mask as well.
    std::int32_t height;
    std::uint16_t planes;
    std::uint16_t bitCount;
    std::uint32_t compression;
    // The entries of the colour table; 0 for as many as the depth can index.
    std::uint32_t coloursUsed;
};

// The fields as stored; whether they make sense is for the reader to check.
BitmapInfoHeader ReadBitmapInfoHeader(std::span<const std::byte, BitmapInfoHeader::StoredSize> bytes);
