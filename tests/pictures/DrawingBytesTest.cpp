// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "PictureFile.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <set>
#include <string_view>

namespace {

// Checks a stored 16-colour bitmap byte by byte, without a decoder. The fixture loads the file for
// each test and maps a stored row and a column to a nibble, so the pixel tests depend on the size
// and offset constants here. Header and colour table are checked first, then what the rows show,
// and last the unused bits at the end of each row.
constexpr int kWidth = 153;
constexpr int kHeight = 139;
// 40 header bytes plus 16 colours of 4 bytes each.
constexpr std::size_t kPixelsAt = 104;
// 153 pixels of 4 bits need 76.5 bytes; rows are padded to a multiple of four, which gives 80.
constexpr std::size_t kRowBytes = 80;

// The 16-colour drawing as stored: info header, colour table, bottom-up rows.
class DrawingBytesTest : public testing::Test {
protected:
    PictureFile dib{"MyImage_1.dib"};

    std::size_t RowStart(int storedRow) const { return kPixelsAt + storedRow * kRowBytes; }
    // The left pixel of a pair is in the high nibble. Column 152 is thus the high nibble of byte
    // 76. Row 0 is the bottom of the picture.
    int Pixel(int storedRow, int x) const
    {
        const std::uint8_t pair = dib.At(RowStart(storedRow) + x / 2);
        return x % 2 ? pair & 0x0F : pair >> 4;
    }
};

TEST_F(DrawingBytesTest, HoldsHeaderPaletteAndRowsAndNothingElse)
{
    // 104 + 139 * 80 = 11224.
    EXPECT_EQ(dib.Size(), 11224u);
    // 0x424D is "BM", the mark that opens a bitmap file header.
    EXPECT_NE(dib.BigEndian(0, 2), 0x424Du) << "no file header in front";
}

TEST_F(DrawingBytesTest, InfoHeaderFieldsHoldTheirValues)
{
    struct Field {
        std::string_view name;
        std::size_t offset;
        int width;
        std::uint32_t value;
    };
    constexpr std::array<Field, 11> fields{{
        {"biSize", 0, 4, 40},
        {"biWidth", 4, 4, kWidth},
        {"biHeight", 8, 4, kHeight},
        {"biPlanes", 12, 2, 1},
        {"biBitCount", 14, 2, 4},
        {"biCompression", 16, 4, 0},
        {"biSizeImage", 20, 4, 0},
        {"biXPelsPerMeter", 24, 4, 0},
        {"biYPelsPerMeter", 28, 4, 0},
        {"biClrUsed", 32, 4, 16},
        {"biClrImportant", 36, 4, 0},
    }};
    for (const Field& field : fields)
        EXPECT_EQ(dib.LittleEndian(field.offset, field.width), field.value) << field.name;
}

TEST_F(DrawingBytesTest, ColourTableIsStoredBlueGreenRedReserved)
{
    constexpr std::array<std::uint32_t, 16> rgb{
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        // Entry 1, 0x800000, is stored as 00 00 80 00.
        const std::size_t at = 40 + 4 * i;
        EXPECT_EQ(dib.At(at), rgb[i] & 0xFF) << "blue of " << i;
        EXPECT_EQ(dib.At(at + 1), rgb[i] >> 8 & 0xFF) << "green of " << i;
        EXPECT_EQ(dib.At(at + 2), rgb[i] >> 16) << "red of " << i;
        EXPECT_EQ(dib.At(at + 3), 0) << "reserved of " << i;
    }
}

TEST_F(DrawingBytesTest, VisiblePixelsAvoidTealGreenAndCyan)
{
    for (int row = 0; row < kHeight; ++row) {
        for (int x = 0; x < kWidth; ++x) {
            const int index = Pixel(row, x);
            EXPECT_TRUE(index != 6 && index != 10 && index != 14) << "row " << row << " x " << x << ": " << index;
        }
    }
}

TEST_F(DrawingBytesTest, GroundIsLightGreyAndTopRowIsStoredLast)
{
    std::array<int, 16> counts{};
    for (int row = 0; row < kHeight; ++row) {
        for (int x = 0; x < kWidth; ++x)
            ++counts[Pixel(row, x)];
    }
    // Index 7 is 0xC0C0C0 in the colour table.
    EXPECT_EQ(std::max_element(counts.begin(), counts.end()) - counts.begin(), 7);
    EXPECT_GE(std::count_if(counts.begin(), counts.end(), [](int n) { return n > 0; }), 8) << "a drawing, not a fill";

    // The sky reaches the top edge; the meadow covers the bottom one.
    for (int x = 0; x < kWidth; ++x)
        EXPECT_EQ(Pixel(kHeight - 1, x), 7) << "top row x " << x;
    EXPECT_NE(Pixel(0, 0), 7);
}

TEST_F(DrawingBytesTest, RowFillBitsAreNotZeroAndVary)
{
    std::set<std::uint32_t> fills;
    bool nibbleSet = false;
    for (int row = 0; row < kHeight; ++row) {
        const std::size_t start = RowStart(row);
        // Byte 76 holds the last pixel in its high nibble; its low nibble and bytes 77 to 79 are
        // fill.
        const std::uint32_t nibble = dib.At(start + kWidth / 2) & 0x0F;
        nibbleSet = nibbleSet || nibble != 0;
        fills.insert(nibble << 24 | dib.BigEndian(start + kWidth / 2 + 1, 3));
    }
    EXPECT_TRUE(nibbleSet);
    // Not a single row may have an all-zero fill.
    EXPECT_EQ(fills.count(0), 0u);
    EXPECT_GT(fills.size(), 1u);
}

} // namespace
