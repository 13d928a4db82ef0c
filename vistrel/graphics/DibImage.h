// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QRgb>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The pixels of a device-independent bitmap as they lie in memory: rows
// bottom-up, each padded to a multiple of 4 bytes; at 8 bits per pixel or
// fewer, indices into a colour table; at 16, a little-endian word of five bits
// each for red, green and blue (the top bit unused); above, blue, green, red
// (and a spare byte).
class DibImage {
public:
    // The largest pixel array accepted, so that no header can ask for more.
    static constexpr std::int64_t MaxBytes = std::int64_t(256) << 20;

    // An image whose bytes all hold fill; without one, the caller writes every
    // pixel and only the bytes no pixel covers are cleared. Raises
    // EInvalidGraphic for a size or depth that cannot be made, EOSError when
    // the system refuses the memory.
    static std::shared_ptr<DibImage> Create(int width, int height, int bitsPerPixel, std::vector<QRgb> colourTable,
                                            std::optional<std::uint8_t> fill);
    static std::int64_t RowBytesFor(int width, int bitsPerPixel);
    static bool IsSupportedDepth(int bitsPerPixel);

    ~DibImage();
    DibImage(const DibImage&) = delete;
    DibImage& operator=(const DibImage&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitsPerPixel() const { return bitsPerPixel_; }
    const std::vector<QRgb>& ColourTable() const { return colourTable_; }
    std::int64_t RowBytes() const { return rowBytes_; }
    std::int64_t ImageBytes() const { return rowBytes_ * height_; }

    // The pixel array from the bottom row up, followed by one spare word.
    std::uint8_t* Bits() { return bits_; }
    const std::uint8_t* Bits() const { return bits_; }
    // Row y of the picture, counted from the top.
    std::uint8_t* ScanLine(int y) { return bits_ + (height_ - 1 - y) * rowBytes_; }
    const std::uint8_t* ScanLine(int y) const { return bits_ + (height_ - 1 - y) * rowBytes_; }

    std::shared_ptr<DibImage> Copy() const;

private:
    DibImage(int width, int height, int bitsPerPixel, std::vector<QRgb> colourTable);
    void ClearPadding();

    int width_;
    int height_;
    int bitsPerPixel_;
    std::int64_t rowBytes_;
    std::vector<QRgb> colourTable_;
    std::uint8_t* bits_ = nullptr;
};

// Raises what a refused pixel allocation stands for: with no system error code
// the bitmap error, else EOSError with the code and the system's text for it.
[[noreturn]] void RaiseAllocationError(int systemError);
