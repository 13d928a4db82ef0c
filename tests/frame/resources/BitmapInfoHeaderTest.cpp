// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/resources/BitmapInfoHeader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

namespace {

TEST(BitmapInfoHeader, ReadsEachFieldLittleEndianAsStored)
{
    // A 124-byte header, 153 wide, 139 high stored top-down, one plane, 4 bits, BI_RGB, 16 colours.
    std::array<std::byte, BitmapInfoHeader::StoredSize> stored{};
    const auto put = [&](std::size_t at, std::initializer_list<int> bytes) {
        for (int b : bytes)
            stored[at++] = std::byte(b);
    };
    put(0, {0x7C, 0, 0, 0});
    put(4, {0x99, 0, 0, 0});
    put(8, {0x75, 0xFF, 0xFF, 0xFF});
    put(12, {1, 0});
    put(14, {4, 0});
    put(16, {0, 0, 0, 0});
    put(20, {0xAA, 0xBB, 0xCC, 0xDD}); // the image size, not read
    put(32, {0x10, 0, 0, 0});
    const BitmapInfoHeader h = ReadBitmapInfoHeader(stored);
    EXPECT_EQ(h.size, 124u);
    EXPECT_EQ(h.width, 153);
    EXPECT_EQ(h.height, -139);
    EXPECT_EQ(h.planes, 1);
    EXPECT_EQ(h.bitCount, 4);
    EXPECT_EQ(h.compression, BitmapInfoHeader::Uncompressed);
    EXPECT_EQ(h.coloursUsed, 16u);
}

} // namespace
