// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "RawPress.h"

#include "vistrel/graphics/StretchDraw.h"

#include <cstring>

// Keeps only a view of the JPEG bytes, so they must outlive this object.
RawPress::RawPress(std::span<const std::byte> jpeg, int areaWidth, int areaHeight)
    : jpeg_(jpeg), areaWidth_(areaWidth), areaHeight_(areaHeight),
      area_(std::size_t(areaWidth) * std::size_t(areaHeight))
{
}

void RawPress::Press()
{
    PlainJpegDecode(jpeg_, picture_);
    Stretch();
}

void RawPress::Stretch()
{
    const std::size_t stride = std::size_t(picture_.width) * 3;
    columns_.resize(std::size_t(areaWidth_));
    // Byte offsets into a source row, worked out once and shared by all rows of the area.
    for (int x = 0; x < areaWidth_; ++x)
        columns_[std::size_t(x)] = 3 * NearestSource(x, areaWidth_, picture_.width);
    for (int y = 0; y < areaHeight_; ++y) {
        const std::uint8_t* row =
            picture_.pixels.data() + stride * std::size_t(NearestSource(y, areaHeight_, picture_.height));
        std::uint32_t* out = area_.data() + std::size_t(y) * std::size_t(areaWidth_);
        for (std::size_t x = 0; x < columns_.size(); ++x) {
            std::uint32_t word;
            // Copies the pixel and the byte after it. On a little-endian machine bytes 10 20 30 40
            // (hex) read as 0x40302010, and the OR makes that 0xFF302010.
            std::memcpy(&word, row + columns_[x], sizeof word);
            out[x] = word | 0xFF000000u;
        }
    }
}

QImage RawPress::Area() const
{
    // This QImage only borrows area_; copy() gives the caller pixels that a later press leaves
    // alone.
    return QImage(reinterpret_cast<const uchar*>(area_.data()), areaWidth_, areaHeight_, areaWidth_ * 4,
                  QImage::Format_RGB32)
        .copy();
}
