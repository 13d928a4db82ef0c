// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/resources/IconGroup.h"
#include "frame/resources/ResourceLookup.h"

#include <QResource>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// One image of the program's icon group, by its file name there ("48.dib").
std::span<const std::byte> Stored(const QString& image)
{
    const QResource resource(ResourceFolder(ResourceType::GroupIcon) + QStringLiteral("/MAINICON/") + image);
    // The span points at the resource data itself, which belongs to the program and not to the
    // local QResource, so it stays valid after the return. An image that does not exist gives an
    // empty span.
    return {reinterpret_cast<const std::byte*>(resource.data()), std::size_t(resource.size())};
}

// The stored images are read-only, so a test that damages a header works on a copy of its own.
std::vector<std::byte> Copy(std::span<const std::byte> bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Writes the lowest byte first: 5000 is 0x1388, so with size 4 the bytes become 88 13 00 00. The
// size may be at most 4, the bytes in value, and at + size must lie within the vector, since
// nothing here checks it.
void PutLittle(std::vector<std::byte>& bytes, std::size_t at, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + std::size_t(i)] = std::byte(value >> (8 * i));
}

TEST(IconImageWidth, ReadsPngAndBitmapHeadersAndRefusesAnythingElse)
{
    EXPECT_EQ(IconImageWidth(Stored("256.png")), 256);
    EXPECT_EQ(IconImageWidth(Stored("48.dib")), 48);
    EXPECT_EQ(IconImageWidth(Stored("16.dib")), 16);

    // In a PNG the signature takes bytes 0 to 7 and the first chunk's length 8 to 11, so the
    // chunk's type starts at 12 and the big-endian width fills 16 to 19. Setting byte 16 to 0x80
    // turns 256 into 0x80000100, above the largest width of 2^31 - 1.
    std::vector<std::byte> png = Copy(Stored("256.png"));
    png[12] = std::byte('i'); // a chunk other than IHDR first
    EXPECT_EQ(IconImageWidth(png), std::nullopt);
    png = Copy(Stored("256.png"));
    png[16] = std::byte(0x80); // wider than PNG allows
    EXPECT_EQ(IconImageWidth(png), std::nullopt);
    EXPECT_EQ(IconImageWidth(std::span(png).first(19)), std::nullopt);

    std::vector<std::byte> bitmap = Copy(Stored("48.dib"));
    PutLittle(bitmap, 4, 0, 4); // no width
    EXPECT_EQ(IconImageWidth(bitmap), std::nullopt);
    EXPECT_EQ(IconImageWidth(std::span(bitmap).first(39)), std::nullopt);
    EXPECT_EQ(IconImageWidth({}), std::nullopt);
}

TEST(ReadIconBitmap, GivesThePixelsOfTheSameArtworkAsThePng)
{
    for (const int size : {128, 64, 48, 32, 24, 16}) {
        SCOPED_TRACE(size);
        const auto bitmap = ReadIconBitmap(Stored(QStringLiteral("%1.dib").arg(size)));
        ASSERT_TRUE(bitmap);
        // The same image as the desktop's icon theme gets, pixel for pixel.
        const QImage png = QImage(QStringLiteral(ICON_ARTWORK_DIR "/%1.png").arg(size))
                               .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(png.isNull());
        // Comparing two QImages takes in their format as well as their pixels, which is why the
        // PNG was converted to ARGB32 first; the bitmap must come back in that same format.
        EXPECT_EQ(*bitmap, png);
    }
}

TEST(ReadIconBitmap, RefusesWhatItCannotRead)
{
    const std::vector<std::byte> good = Copy(Stored("16.dib"));
    struct Case {
        const char* what;
        std::size_t at;
        uint32_t value;
        int size;
    };
    // Each case changes one header field of a good image. An icon bitmap states twice its real
    // height, for the colour rows and the mask rows, so the 16-pixel image says 32: 31 cannot be
    // halved, and 34 means 17 rows, one more than the data holds.
    for (const Case& c : {Case{"24 bits a pixel", 14, 24, 2}, Case{"compressed", 16, 3, 4}, Case{"two planes", 12, 2, 2},
                          Case{"an odd height", 8, 31, 4}, Case{"taller than its data", 8, 34, 4},
                          Case{"a header past the end", 0, 5000, 4}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::byte> bad = good;
        PutLittle(bad, c.at, c.value, c.size);
        EXPECT_EQ(ReadIconBitmap(bad), std::nullopt);
    }
    // One missing byte at the very end is enough for a refusal, so the length must be checked
    // against the whole image and not just the header.
    EXPECT_EQ(ReadIconBitmap(std::span(good).first(good.size() - 1)), std::nullopt);
    EXPECT_EQ(ReadIconBitmap(Stored("256.png")), std::nullopt);
}

std::vector<int> Widths(const QIcon& icon)
{
    std::vector<int> widths;
    // The sizes are sorted below so that the comparison does not depend on the order in which the
    // icon lists them.
    for (const QSize size : icon.availableSizes())
        widths.push_back(size.width());
    std::sort(widths.begin(), widths.end());
    return widths;
}

TEST(LoadIconGroup, DecodesTheImagesUpToTheLargestWidth)
{
    // The limit is inclusive: 48 keeps the 48-pixel image, while 31 falls between 24 and 32 and so
    // leaves out the latter. An unknown group gives a null icon instead of an exception.
    EXPECT_EQ(Widths(LoadIconGroup(QStringLiteral("MAINICON"), 48)), (std::vector<int>{16, 24, 32, 48}));
    EXPECT_EQ(Widths(LoadIconGroup(QStringLiteral("MAINICON"), 31)), (std::vector<int>{16, 24}));
    EXPECT_EQ(Widths(LoadIconGroup(QStringLiteral("MAINICON"), 256)), (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
    EXPECT_TRUE(LoadIconGroup(QStringLiteral("NOICON"), 256).isNull());
}

} // namespace
