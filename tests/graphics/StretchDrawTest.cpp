// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "AddressSpaceLimit.h"
#include "Fixtures.h"
#include "frame/core/Exceptions.h"
#include "vistrel/graphics/Bitmap.h"
#include "vistrel/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace {

// Each pixel of the picture names its own position.
QRgb PositionColour(int x, int y)
{
    // Red and blue hold the low eight bits of x and y; green holds bits 8 to 11 of x in its low
    // half and those of y in its high half. Positions are therefore distinct below 4096. For
    // example, (300, 260) gives red 44, green 17 and blue 4.
    return qRgb(x & 0xFF, (x >> 8) | (y >> 8) << 4, y & 0xFF);
}

QPoint PositionOf(QRgb c)
{
    // Undoes PositionColour: red 44, green 17 and blue 4 give 44 + 256 = 300 and 4 + 256 = 260.
    // This needs the drawn colour to be exact, as one changed bit names another position.
    return {qRed(c) | (qGreen(c) & 0x0F) << 8, qBlue(c) | (qGreen(c) >> 4) << 8};
}

std::unique_ptr<TBitmap> BitmapOf(const DibFixture& fixture)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromStream(*StreamOf(MakeDib(fixture)));
    return bitmap;
}

std::unique_ptr<TBitmap> DirectBitmap(int width, int height, std::function<QRgb(int, int)> pixel)
{
    DibFixture fixture;
    fixture.width = width;
    fixture.height = height;
    fixture.bitCount = 24;
    // With the table emptied, pixel returns the colour itself and not an index into the table.
    fixture.colours.clear();
    fixture.pixel = std::move(pixel);
    return BitmapOf(fixture);
}

// The source indices one destination row or column took, one per destination pixel.
void ExpectSpreadEvenly(const std::vector<int>& taken, int sourceSize)
{
    const int n = int(taken.size());
    // The list must not be empty, since its ends are read and its size is a divisor. Sorted order
    // together with the two bounds below proves that each index lies inside the source.
    ASSERT_TRUE(std::is_sorted(taken.begin(), taken.end()));
    ASSERT_GE(taken.front(), 0);
    ASSERT_LT(taken.back(), sourceSize);
    if (n <= sourceSize) {
        // Whole source rows or columns dropped, evenly between and at both edges.
        const int low = sourceSize / n;
        // The quotient rounded up; low is the same quotient rounded down. Shrinking 400 to 138
        // allows steps of 2 or 3, and 153 to 138 steps of 1 or 2. With equal sizes both are 1, so
        // no index may be skipped or repeated.
        const int high = (sourceSize + n - 1) / n;
        for (int i = 1; i < n; ++i) {
            const int step = taken[std::size_t(i)] - taken[std::size_t(i) - 1];
            EXPECT_TRUE(step == low || step == high) << "step " << step << " at " << i;
        }
        // Limits what is lost at the edges to less than one large step. For 400 to 138 the first
        // index is 0 to 2 and the last is 397 to 399.
        EXPECT_LT(taken.front(), high);
        EXPECT_GE(taken.back(), sourceSize - high);
        return;
    }
    // Each source row or column repeated as often as the others, give or take one.
    std::map<int, int> repeats;
    for (int t : taken)
        ++repeats[t];
    // As the indices are known to be in range, this count means that no source index is missing.
    // Enlarging 5 to 12 then repeats each one 2 or 3 times.
    EXPECT_EQ(int(repeats.size()), sourceSize);
    for (const auto& [index, count] : repeats)
        EXPECT_TRUE(count == n / sourceSize || count == (n + sourceSize - 1) / sourceSize) << index;
}

struct StretchCase {
    QSize source;
    QSize dest;
};

TEST(StretchNearest, EachDestinationPixelIsOneSourcePixelWithDropsSpreadEvenly)
{
    // The sizes cover shrinking by a large and a small factor, enlarging, and no change. The last
    // case shrinks the width while it enlarges the height, so the two directions must be worked
    // out separately.
    const std::array<StretchCase, 5> cases{{
        {{400, 300}, {138, 110}}, {{153, 139}, {138, 110}}, {{5, 3}, {12, 7}}, {{138, 110}, {138, 110}}, {{9, 2}, {4, 5}},
    }};
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.width() << "x" << c.source.height() << " -> "
                                        << c.dest.width() << "x" << c.dest.height());
        const auto bitmap = DirectBitmap(c.source.width(), c.source.height(), PositionColour);
        const QImage drawn = DrawOnto(*bitmap, c.dest, QRect(QPoint(0, 0), c.dest), 32);
        std::vector<int> columns;
        std::vector<int> rows;
        for (int i = 0; i < c.dest.width(); ++i)
            columns.push_back(PositionOf(drawn.pixel(i, 0)).x());
        for (int j = 0; j < c.dest.height(); ++j)
            rows.push_back(PositionOf(drawn.pixel(0, j)).y());
        // The top row and the left column supply the expected indices. Every other pixel must
        // combine its column's x with its row's y, which rules out blending and any shift between
        // rows.
        for (int j = 0; j < c.dest.height(); ++j)
            for (int i = 0; i < c.dest.width(); ++i)
                ASSERT_EQ(PositionOf(drawn.pixel(i, j)), QPoint(columns[std::size_t(i)], rows[std::size_t(j)]));
        ExpectSpreadEvenly(columns, c.source.width());
        ExpectSpreadEvenly(rows, c.source.height());
    }
}

TEST(StretchNearest, SixteenColourBitmapShowsOnlyColoursOfItsTable)
{
    DibFixture fixture;
    fixture.width = 153;
    fixture.height = 139;
    // The remainder keeps the index within the sixteen entries: x = 2 and y = 3 give 14 + 27 + 6 =
    // 47, hence 15.
    fixture.pixel = [](int x, int y) { return std::uint32_t(x * 7 + y * y * 3 + x * y) % 16; };
    const auto bitmap = BitmapOf(fixture);
    const std::vector<QRgb> table = SixteenColours();
    for (int display : {32, 24, 16}) {
        SCOPED_TRACE(display);
        const QImage drawn = DrawOnto(*bitmap, {138, 110}, {0, 0, 138, 110}, display);
        std::set<QRgb> seen;
        for (int y = 0; y < 110; ++y)
            for (int x = 0; x < 138; ++x)
                seen.insert(drawn.pixel(x, y));
        for (QRgb c : seen)
            EXPECT_NE(std::find(table.begin(), table.end(), c), table.end()) << std::hex << c;
        // Guards against a nearly uniform drawing, which would pass the table check with just a
        // few colours.
        EXPECT_GT(seen.size(), 8u);
    }
}

TEST(StretchNearest, DrawsNothingOutsideTheRectangle)
{
    const auto bitmap = BitmapOf({});
    const QRect rect(5, 4, 10, 8);
    const QRgb background = qRgb(1, 2, 3);
    const QImage drawn = DrawOnto(*bitmap, {30, 20}, rect, 32, background);
    // The comparison works both ways: pixels outside columns 5 to 14 and rows 4 to 11 must keep
    // the background, and pixels inside must not show it.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(drawn.pixel(x, y) == background, !rect.contains(x, y)) << x << "," << y;
}

// Sixteen colours that neither the display's fixed colours nor its cube hold.
std::vector<QRgb> OddColours()
{
    std::vector<QRgb> colours;
    for (int i = 0; i < 16; ++i)
        colours.push_back(qRgb(13 + i * 14, 201 - i * 9, 37 + i * 5));
    return colours;
}

TEST(StretchPaletteDisplay, ShowsAnIndexPictureInItsOwnRealisedColours)
{
    DibFixture fixture;
    fixture.width = 20;
    fixture.height = 10;
    fixture.colours = OddColours();
    const auto bitmap = BitmapOf(fixture);
    // Drawn at its own size, so each pixel can be compared with the table entry at the same
    // position.
    const QImage drawn = DrawOnto(*bitmap, {20, 10}, {0, 0, 20, 10}, 8);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(drawn.pixel(x, y), fixture.colours[fixture.pixel(x, y)]) << x << "," << y;
}

TEST(StretchPaletteDisplay, PutsThePreviousPaletteBackAfterADraw)
{
    DibFixture fixture;
    fixture.colours = OddColours();
    const auto bitmap = BitmapOf(fixture);
    QImage surface(1200, 1200, QImage::Format_RGB32);
    QPainter painter(&surface);
    TCanvas canvas(painter, 8);
    const auto previous = std::make_shared<const TPalette>(TPalette{{qRgb(1, 1, 1), qRgb(250, 2, 2)}});
    // Selecting and realising a palette first gives the draw a state of its own to restore.
    canvas.SelectPalette(previous);
    canvas.RealizePalette();
    // A copy, so that it keeps the earlier colours whatever the draw does to the canvas.
    const std::vector<QRgb> coloursBefore = canvas.DisplayColours();

    canvas.StretchDraw({0, 0, 20, 10}, *bitmap);
    EXPECT_EQ(canvas.Palette(), previous);
    EXPECT_EQ(canvas.DisplayColours(), coloursBefore);

    // Placed after the checks of a successful draw, so those run even where the failing draw
    // cannot be tried.
    if (!AddressSpaceLimit::Usable())
        GTEST_SKIP() << "a sanitizer's reservations leave no room for an address-space limit";
    // No memory for the drawn pixels: the draw fails, and the palette is still put back.
    const AddressSpaceLimit limit(1 << 20);
    // The 1200 by 1200 surface was allocated before the limit took effect, so the memory that runs
    // out is what the draw itself asks for.
    EXPECT_THROW(canvas.StretchDraw({0, 0, 1200, 1200}, *bitmap), EOutOfResources);
    EXPECT_EQ(canvas.Palette(), previous);
    EXPECT_EQ(canvas.DisplayColours(), coloursBefore);
}

TEST(StretchHalftone, AveragesAndDithersToTheDisplayColours)
{
    // At half size each drawn pixel covers two black and two white source pixels, so the average
    // is 127.5 everywhere.
    const auto checkerboard = DirectBitmap(40, 40, [](int x, int y) { return (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0); });
    for (int display : {8, 4, 1}) {
        SCOPED_TRACE(display);
        QImage drawn(20, 20, QImage::Format_RGB32);
        QPainter painter(&drawn);
        TCanvas canvas(painter, display);
        canvas.StretchDraw({0, 0, 20, 20}, *checkerboard);
        const std::vector<QRgb>& colours = canvas.DisplayColours();
        // Sums the grey of all 400 pixels. The tolerance of 16 accepts a mean from 111.5 to 143.5;
        // with black and white alone that is 175 to 225 white pixels.
        long sum = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                ASSERT_NE(std::find(colours.begin(), colours.end(), drawn.pixel(x, y)), colours.end());
                sum += qGray(drawn.pixel(x, y));
            }
        // Taking one source pixel each would give all black or all white.
        EXPECT_NEAR(double(sum) / 400, 127.5, 16);
    }
}

TEST(StretchHalftone, LaysItsPatternFromTheBrushOriginAndLeavesIt)
{
    // A single grey leaves the dither pattern as the one source of variation on a two-colour
    // display.
    const auto grey = DirectBitmap(8, 8, [](int, int) { return qRgb(100, 100, 100); });
    const auto draw = [&](QPoint origin) {
        QImage drawn(16, 16, QImage::Format_RGB32);
        QPainter painter(&drawn);
        painter.setBrushOrigin(origin);
        TCanvas canvas(painter, 1);
        canvas.StretchDraw({0, 0, 16, 16}, *grey);
        // The draw must hand the painter back with the origin the caller had set.
        EXPECT_EQ(painter.brushOrigin(), origin);
        return drawn;
    };
    const QImage a = draw({0, 0});
    const QImage b = draw({1, 2});
    std::set<QRgb> colours;
    for (int y = 2; y < 16; ++y)
        for (int x = 1; x < 16; ++x) {
            // Moving the origin by (1, 2) must move the pattern by as much, so b at (1, 2) equals
            // a at (0, 0). The loops start at 1 and 2 to keep the position in a from going
            // negative.
            ASSERT_EQ(b.pixel(x, y), a.pixel(x - 1, y - 2)) << x << "," << y;
            colours.insert(a.pixel(x, y));
        }
    // Without both colours present, two uniform drawings would pass the comparison above.
    EXPECT_EQ(colours.size(), 2u);
}

TEST(StretchTransparent, TheBottomLeftColourLetsTheBackgroundThrough)
{
    const QRgb background = qRgb(1, 2, 3);
    for (int bitCount : {4, 24}) {
        SCOPED_TRACE(bitCount);
        DibFixture fixture;
        fixture.width = 6;
        fixture.height = 4;
        fixture.bitCount = bitCount;
        // Gives 7 wherever x + y is a multiple of 3, which includes the bottom-left pixel (0, 3).
        // The other branch can give 7 too, as at (3, 2), so see-through pixels are scattered over
        // the picture.
        const auto index = [](int x, int y) { return std::uint32_t((x + y) % 3 == 0 ? 7 : (x + 2 * y) % 16); };
        if (bitCount == 24) {
            fixture.colours.clear();
            // The 24-bit picture holds the same colours directly, so one expectation serves both
            // formats.
            fixture.pixel = [&](int x, int y) { return SixteenColours()[index(x, y)]; };
        } else {
            fixture.pixel = index;
        }
        const auto bitmap = BitmapOf(fixture);
        bitmap->SetTransparent(true);
        const QImage drawn = DrawOnto(*bitmap, {6, 4}, {0, 0, 6, 4}, 32, background);
        const QRgb seeThrough = SixteenColours()[index(0, 3)];
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                const QRgb own = SixteenColours()[index(x, y)];
                // Transparency goes by colour and not by position: each pixel that matches the
                // bottom-left one shows the background, and the others keep their own colour.
                ASSERT_EQ(drawn.pixel(x, y), own == seeThrough ? background : own) << x << "," << y;
            }
    }
}

} // namespace
