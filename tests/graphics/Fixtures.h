// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "MemoryStream.h"

#include <QImage>
#include <QSize>
#include <QRect>
#include <QRgb>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;
class TGraphic;

using Bytes = std::vector<std::byte>;

// The 16 colours of a classic 4-bit palette, in their usual order.
std::vector<QRgb> SixteenColours();

// A device-independent bitmap without file header, as a bitmap resource holds it.
struct DibFixture {
    int width = 5;
    int height = 3;
    int bitCount = 4;
    std::vector<QRgb> colours = SixteenColours();
    // The index (up to 8 bits), the stored word (16) or the colour (above) of
    // pixel x, y counted from the top.
    std::function<std::uint32_t(int x, int y)> pixel = [](int x, int y) { return std::uint32_t(x + 3 * y) % 16; };
    // What the unused bits at the end of each row hold.
    std::uint8_t fill = 0xFF;
    bool topDown = false;
};
Bytes MakeDib(const DibFixture& fixture);

// A JPEG stream made with libjpeg's compressor.
struct JpegFixture {
    int width = 16;
    int height = 16;
    std::function<QRgb(int x, int y)> pixel = [](int, int) { return qRgb(200, 40, 30); };
    bool grayscale = false;
    // Makes a four-channel CMYK stream of one colour, cyan in the top byte.
    std::optional<std::uint32_t> solidCmyk;
    // 100 gives quantisation tables of all ones.
    int quality = 90;
    bool progressive = false;
    // Sequential, one scan per component instead of one for all.
    bool scanPerComponent = false;
    // Sampling factors of the three components: Y 2 x 2 beside 1 x 1 is 4:2:0, Y 1 x 2 is 4:4:0.
    std::array<QSize, 3> sampling{{{2, 2}, {1, 1}, {1, 1}}};
    // The pixel function gives Y, Cb and Cr as red, green and blue, stored as they are.
    bool yccPixels = false;
    // Colour stored as red, green, blue (an Adobe segment says so), not YCbCr.
    bool rgbCoded = false;
};
Bytes MakeJpeg(const JpegFixture& fixture);

// A 400 x 300 photograph-like picture, 4:2:0, quantisation tables of all ones.
Bytes MakePhotoJpeg();

// Offset of the first marker FF code, if any.
std::optional<std::size_t> FindMarker(const Bytes& bytes, std::uint8_t code);
// Offsets of the segments with that marker, found by walking the stream's
// segments and stepping over entropy-coded data.
std::vector<std::size_t> SegmentsOf(const Bytes& jpeg, std::uint8_t code);
// The stream with the marker of each segment at those offsets changed to code,
// the length left as it is: FE turns a segment into a comment.
Bytes Relabelled(Bytes jpeg, const std::vector<std::size_t>& offsets, std::uint8_t code);
// The embedded photograph as the tests and the program variants alter it: its
// four DHT segments turned into comments of the same length.
Bytes WithoutHuffmanTables(const Bytes& jpeg);
// The stream with its last scan sent again count more times.
Bytes RepeatLastScan(const Bytes& jpeg, int count);

std::unique_ptr<TMemoryStream> StreamOf(const Bytes& bytes);
Bytes ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const Bytes& bytes);

// Whether every pixel of area in the window, as it is on screen (its backing
// store), has that colour.
bool ShowsOnScreen(QWidget& window, const QRect& area, QRgb colour);

// Draws the graphic onto rect of a canvas of that size, filled with background
// first, as on a display of that depth.
QImage DrawOnto(TGraphic& graphic, QSize size, QRect rect, int displayBits, QRgb background = qRgb(1, 2, 3));
