// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "Drawing.h"

#include "IndexCanvas.h"

#include <array>

namespace {

// Paints a 153 x 139 scene as colour indices and packs it into a 4-bit DIB. MakeDrawing runs the
// Draw functions from back to front, because later shapes overwrite earlier ones, then logs how
// many pixels each index ended up with and hands the canvas to PackDib. The Draw functions share
// nothing but that canvas; their coordinates are fixed pixels with y growing downwards.
constexpr int kWidth = 153;
constexpr int kHeight = 139;
// Rows are rounded up to whole 32-bit words: 153 * 4 = 612 bits, (612 + 31) / 32 = 20 words, 80
// bytes.
constexpr int kRowBytes = (kWidth * 4 + 31) / 32 * 4;

// The colour table in index order, as red, green, blue.
constexpr std::array<std::uint32_t, 16> kPalette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Each value is a position in kPalette, so the two must change together; 6, 10 and 14 have no name
// because nothing is drawn in them.
enum Colour : std::uint8_t {
    Black = 0,
    Maroon = 1,
    Green = 2,
    Olive = 3,
    Navy = 4,
    Purple = 5,
    Silver = 7,
    Grey = 8,
    Red = 9,
    Yellow = 11,
    Blue = 12,
    Magenta = 13,
    White = 15,
};

// Padding after the last pixel of a row; it is not part of the picture, and
// varying it shows that a reader ignores it.
constexpr std::array<std::uint8_t, 6> kFillBytes{0xFF, 0x77, 0x0F, 0xF7, 0x7F, 0xF0};

// The shapes are copied into the closure, since the initializer list's array is gone by the time
// the test runs. Outlining a union draws no seams where its parts overlap.
IndexCanvas::Shape Union(std::initializer_list<IndexCanvas::Shape> parts)
{
    return [shapes = std::vector<IndexCanvas::Shape>(parts)](int x, int y) {
        for (const IndexCanvas::Shape& shape : shapes) {
            if (shape(x, y))
                return true;
        }
        return false;
    };
}

void DrawSky(IndexCanvas& canvas)
{
    // Sun with short rays all round; directions in tenths.
    constexpr int sunX = 124, sunY = 26;
    // Multiplying before dividing keeps the tenths: the diagonal 7 gives 7 * 15 / 10 = 10 and 7 *
    // 21 / 10 = 14. Rays therefore run from 15 to 21 pixels out, clear of the disc's radius of 12.
    constexpr std::array<Point, 8> directions{{{10, 0}, {7, 7}, {0, 10}, {-7, 7}, {-10, 0}, {-7, -7}, {0, -10}, {7, -7}}};
    for (const Point d : directions)
        canvas.Line(sunX + d.x * 15 / 10, sunY + d.y * 15 / 10, sunX + d.x * 21 / 10, sunY + d.y * 21 / 10, Red);
    canvas.FillOutlined(Ellipse(sunX, sunY, 12, 12), Yellow, Olive);

    canvas.FillOutlined(Union({Ellipse(24, 24, 12, 7), Ellipse(37, 18, 11, 9), Ellipse(49, 24, 10, 6)}), White, Grey);
    canvas.FillOutlined(Union({Ellipse(84, 12, 8, 5), Ellipse(93, 10, 7, 5)}), White, Grey);

    for (const Point bird : std::array<Point, 3>{{{66, 34}, {76, 29}, {58, 42}}}) {
        canvas.Line(bird.x - 3, bird.y - 2, bird.x, bird.y, Black);
        canvas.Line(bird.x, bird.y, bird.x + 3, bird.y - 2, Black);
    }
}

void DrawLand(IndexCanvas& canvas)
{
    canvas.FillOutlined(Ellipse(28, 132, 58, 46), Olive, Black);
    canvas.FillOutlined(Ellipse(132, 130, 54, 38), Olive, Black);
    // The centre lies far below the canvas, so only the cap from y = 112 down shows. It comes last
    // to cover the lower parts of the two olive hills.
    canvas.FillOutlined(Ellipse(76, 232, 170, 120), Green, Black);
}

void DrawHouse(IndexCanvas& canvas)
{
    // The chimney goes in before the roof, which then hides its foot.
    canvas.FillOutlined(Box(94, 58, 100, 74), Grey, Black);
    canvas.Outline(Ellipse(100, 51, 3, 2), Grey);
    canvas.Outline(Ellipse(104, 44, 4, 3), Grey);
    canvas.Outline(Ellipse(110, 36, 5, 4), Grey);

    canvas.FillOutlined(Box(60, 80, 104, 116), Red, Black);
    // Drawn after the walls so that it covers their top edge: the walls start at row 80 and the
    // roof reaches down to row 81.
    canvas.FillOutlined(Polygon({{53, 82}, {82, 55}, {112, 82}}), Maroon, Black);
    canvas.FillOutlined(Ellipse(82, 72, 4, 4), Yellow, Black);

    canvas.FillOutlined(Box(77, 96, 87, 116), Navy, Black);
    canvas.Plot(85, 106, Yellow);

    for (const int left : {64, 91}) {
        canvas.FillOutlined(Box(left, 88, left + 10, 98), Blue, Black);
        canvas.Line(left + 5, 89, left + 5, 97, White);
        canvas.Line(left + 1, 93, left + 9, 93, White);
    }

    // Polygon tests pixel centres, so its far edges are exclusive, unlike Box: 77 to 88 fills
    // columns 77 to 87, the door's width, and 139 ends on the last row, 138.
    canvas.Fill(Polygon({{77, 117}, {88, 117}, {100, 139}, {64, 139}}), Grey);
}

void DrawTree(IndexCanvas& canvas)
{
    canvas.FillOutlined(Box(24, 84, 30, 118), Maroon, Black);
    // The crown is painted after the trunk so that it overlaps the trunk's top.
    canvas.FillOutlined(Union({Ellipse(27, 70, 15, 13), Ellipse(17, 80, 10, 8), Ellipse(38, 80, 10, 8)}), Green, Black);
    for (const Point apple : std::array<Point, 5>{{{20, 72}, {31, 66}, {26, 79}, {37, 77}, {14, 81}}})
        canvas.Fill(Box(apple.x, apple.y, apple.x + 1, apple.y + 1), Red);
}

void DrawFlowers(IndexCanvas& canvas)
{
    struct Flower {
        Point at;
        Colour petals;
    };
    constexpr std::array<Flower, 14> flowers{{
        {{8, 128}, Magenta}, {{18, 134}, White}, {{30, 126}, Yellow}, {{40, 132}, Purple},
        {{50, 124}, White}, {{55, 134}, Magenta}, {{110, 126}, Yellow}, {{118, 134}, Magenta},
        {{126, 122}, White}, {{134, 130}, Purple}, {{144, 124}, Magenta}, {{146, 135}, Yellow},
        {{4, 136}, Blue}, {{108, 136}, Blue},
    }};
    for (const Flower& flower : flowers) {
        const auto [x, y] = flower.at;
        // The stem goes first because the lower petal replaces its top pixel, leaving two visible.
        // For the flowers at y = 136 the stem's end at 139 is off the canvas and Plot drops it.
        canvas.Line(x, y + 1, x, y + 3, Black);
        canvas.Plot(x - 1, y, flower.petals);
        canvas.Plot(x + 1, y, flower.petals);
        canvas.Plot(x, y - 1, flower.petals);
        canvas.Plot(x, y + 1, flower.petals);
        canvas.Plot(x, y, flower.petals == Yellow ? Red : Yellow);
    }
}

// Shifting the value out byte by byte gives the same result on any host: 153 in 4 bytes becomes 99
// 00 00 00 in hex.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

std::vector<std::uint8_t> PackDib(const IndexCanvas& canvas)
{
    std::vector<std::uint8_t> dib;
    // The exact final size: header 40, colour table 16 * 4 = 64, pixels 80 * 139 = 11120, together
    // 11224 bytes.
    dib.reserve(40 + 64 + std::size_t(kRowBytes) * kHeight);
    PutLittleEndian(dib, 40, 4);       // biSize
    PutLittleEndian(dib, kWidth, 4);   // biWidth
    PutLittleEndian(dib, kHeight, 4);  // biHeight: positive, rows bottom-up
    PutLittleEndian(dib, 1, 2);        // biPlanes
    PutLittleEndian(dib, 4, 2);        // biBitCount
    PutLittleEndian(dib, 0, 4);        // biCompression: none
    PutLittleEndian(dib, 0, 4);        // biSizeImage: left to the reader
    PutLittleEndian(dib, 0, 4);        // biXPelsPerMeter
    PutLittleEndian(dib, 0, 4);        // biYPelsPerMeter
    PutLittleEndian(dib, 16, 4);       // biClrUsed
    PutLittleEndian(dib, 0, 4);        // biClrImportant
    for (const std::uint32_t rgb : kPalette) {
        // Colour table entries are stored blue, green, red, zero, so 0x800000 becomes 00 00 80 00.
        dib.push_back(std::uint8_t(rgb));
        dib.push_back(std::uint8_t(rgb >> 8));
        dib.push_back(std::uint8_t(rgb >> 16));
        dib.push_back(0);
    }
    for (int stored = 0; stored < kHeight; ++stored) {
        // The first stored row is the bottom one, y = 138.
        const int y = kHeight - 1 - stored;
        std::array<std::uint8_t, kRowBytes> row{};
        // Two pixels share a byte, the left one in the high half. The row starts zeroed, so OR can
        // merge them.
        for (int x = 0; x < kWidth; ++x)
            row[x / 2] |= std::uint8_t(canvas.At(x, y) << (x % 2 ? 0 : 4));
        // The width is odd, so the last pixel, x = 152, fills just the high half of byte 76; the
        // low half is already padding.
        row[kWidth / 2] |= kFillBytes[stored % kFillBytes.size()] & 0x0F;
        // Bytes 77 to 79 are all padding, and adding the row number shifts the pattern from row to
        // row.
        for (int i = kWidth / 2 + 1; i < kRowBytes; ++i)
            row[i] = kFillBytes[(stored + i) % kFillBytes.size()];
        dib.insert(dib.end(), row.begin(), row.end());
    }
    return dib;
}

} // namespace

std::vector<std::uint8_t> MakeDrawing(std::ostream& log)
{
    IndexCanvas canvas(kWidth, kHeight, Silver);
    DrawSky(canvas);
    DrawLand(canvas);
    DrawTree(canvas);
    DrawHouse(canvas);
    DrawFlowers(canvas);

    // Counted after all drawing, so covered pixels do not appear; the 16 slots match the range of
    // a 4-bit index.
    std::array<int, 16> counts{};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            ++counts[canvas.At(x, y)];
    }
    log << "drawing " << kWidth << " x " << kHeight << ", pixels per colour index:";
    for (std::size_t i = 0; i < counts.size(); ++i)
        log << ' ' << i << ':' << counts[i];
    log << '\n';
    return PackDib(canvas);
}
