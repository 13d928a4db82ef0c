// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "AddressSpaceLimit.h"
#include "Fixtures.h"
#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"
#include "frame/core/Stream.h"
#include "vistrel/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>

namespace {

// Checks how a bitmap is loaded, found by resource name, shared between copies and whitened.
// Fixtures are built in memory by MakeDib, in places spoilt by Poke or a resize, and passed
// through Load; the result is judged by what DrawnFullSize paints or by the bytes ScanLine
// exposes. The default fixture, 5 by 3 pixels at 4 bits with 16 colours, serves many of the tests.
// Poke writes the low bytes of a value with the least significant first, as the bitmap header
// stores its numbers, and expects the offset to lie within the bytes.
void Poke(Bytes& bytes, std::size_t offset, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + std::size_t(i)] = std::byte(value >> (8 * i));
}

void Load(TBitmap& bitmap, const Bytes& bytes)
{
    bitmap.LoadFromStream(*StreamOf(bytes));
}

QImage DrawnFullSize(TBitmap& bitmap)
{
    // The target has the bitmap's own size, so nothing is stretched and pixels can be compared one
    // to one.
    return DrawOnto(bitmap, {bitmap.Width(), bitmap.Height()}, {0, 0, bitmap.Width(), bitmap.Height()}, 32);
}

// Valid for 4-bit bitmaps only. A byte holds two pixels with the left one in the high half: x = 4
// is the high half of byte 2, x = 5 its low half.
int IndexAt(const TBitmap& bitmap, int x, int y)
{
    const std::uint8_t pair = bitmap.ScanLine(y)[x / 2];
    return x % 2 ? pair & 0x0F : pair >> 4;
}

struct DepthCase {
    int bitCount;
    TPixelFormat format;
};

TEST(BitmapLoad, ReadsEveryDepthPixelForPixel)
{
    constexpr std::array<DepthCase, 5> cases{{{1, pf1bit}, {4, pf4bit}, {8, pf8bit}, {24, pf24bit}, {32, pf32bit}}};
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.bitCount);
        DibFixture fixture;
        // An odd width leaves every depth but 32 with unused space at the end of a row: 7 pixels
        // of 24 bits take 21 bytes, padded to 24.
        fixture.width = 7;
        fixture.bitCount = c.bitCount;
        fixture.colours.clear();
        // Green is 255 - i, so no two entries share a colour and a wrong index shows up as a wrong
        // pixel. Deeper formats keep the list empty, which is also what ColorTable must then
        // return.
        if (c.bitCount <= 8)
            for (int i = 0; i < 1 << c.bitCount; ++i)
                fixture.colours.push_back(qRgb(i * 97 % 256, 255 - i, i * 7 % 256));
        fixture.pixel = [&](int x, int y) {
            // The remainder keeps the index within the table: at 4 bits, x = 3 and y = 1 give 122
            // % 16 = 10.
            return c.bitCount <= 8 ? std::uint32_t(x * 37 + y * 11) % (1u << c.bitCount) : qRgb(x * 30, y * 60, 200 - x);
        };
        TBitmap bitmap;
        Load(bitmap, MakeDib(fixture));

        EXPECT_EQ(bitmap.Width(), 7);
        EXPECT_EQ(bitmap.Height(), 3);
        EXPECT_EQ(bitmap.PixelFormat(), c.format);
        EXPECT_EQ(bitmap.ColorTable(), fixture.colours);
        const QImage drawn = DrawnFullSize(bitmap);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 7; ++x) {
                const std::uint32_t v = fixture.pixel(x, y);
                ASSERT_EQ(drawn.pixel(x, y), c.bitCount <= 8 ? fixture.colours[v] : v | 0xFF000000) << x << "," << y;
            }
    }
}

struct WordCase {
    std::uint32_t word;
    QRgb colour;
};

TEST(BitmapLoad, SixteenBitPixelsHoldFiveBitsOfEachChannelAndDrawWidened)
{
    // Five bits are widened by repeating their top bits below: each channel of 0x4210 is 16, and
    // 16 * 8 + 16 / 4 is 132, or 0x84. Full 31 thus reaches 255.
    constexpr std::array<WordCase, 7> cases{{
        {0x0000, qRgb(0, 0, 0)},
        {0x7FFF, qRgb(255, 255, 255)},
        {0x7C00, qRgb(255, 0, 0)},
        {0x03E0, qRgb(0, 255, 0)},
        {0x001F, qRgb(0, 0, 255)},
        {0x4210, qRgb(0x84, 0x84, 0x84)},
        {0x8000, qRgb(0, 0, 0)}, // the unused top bit
    }};
    DibFixture fixture;
    fixture.width = int(cases.size());
    fixture.height = 2;
    fixture.bitCount = 16;
    fixture.colours.clear();
    fixture.pixel = [&](int x, int) { return cases[std::size_t(x)].word; };
    TBitmap bitmap;
    Load(bitmap, MakeDib(fixture));
    EXPECT_EQ(bitmap.PixelFormat(), pf15bit);
    EXPECT_TRUE(bitmap.ColorTable().empty());
    // Drawn at twice the size, so each stored pixel covers a 2 by 2 block and x / 2 finds its
    // case. The rows are all alike, so y plays no part.
    const QImage drawn = DrawOnto(bitmap, {fixture.width * 2, 4}, {0, 0, fixture.width * 2, 4}, 32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < fixture.width * 2; ++x)
            ASSERT_EQ(drawn.pixel(x, y), cases[std::size_t(x / 2)].colour) << x << "," << y;
}

TEST(BitmapLoad, LastStoredRowIsTheTopRow)
{
    const Bytes dib = MakeDib({});
    TBitmap bitmap;
    Load(bitmap, dib);
    // The pixels follow the 40-byte header and 16 colours of 4 bytes, at offset 104.
    const std::size_t pixels = 40 + 16 * 4;
    // Five 4-bit pixels need 20 bits, and rows are padded to a multiple of 4 bytes.
    const std::size_t rowBytes = 4;
    EXPECT_EQ(std::memcmp(bitmap.ScanLine(0), &dib[pixels + 2 * rowBytes], rowBytes), 0);
    EXPECT_EQ(std::memcmp(bitmap.ScanLine(2), &dib[pixels], rowBytes), 0);
}

TEST(BitmapLoad, FillBitsPlayNoPartInThePicture)
{
    DibFixture zeros;
    zeros.fill = 0x00;
    DibFixture ones;
    ones.fill = 0xFF;
    TBitmap a;
    TBitmap b;
    Load(a, MakeDib(zeros));
    Load(b, MakeDib(ones));
    EXPECT_EQ(DrawnFullSize(a), DrawnFullSize(b));
    // Pixel 4 is the last in its row and shares a byte with fill bits, so it is the first to
    // suffer if they leak in. Comparing it with the table also rules out two pictures that are
    // equal but wrong.
    EXPECT_EQ(DrawnFullSize(b).pixel(4, 1), SixteenColours()[zeros.pixel(4, 1)]);
}

TEST(BitmapLoad, TopDownRowsGiveTheSamePicture)
{
    DibFixture topDown;
    topDown.topDown = true;
    TBitmap a;
    TBitmap b;
    Load(a, MakeDib({}));
    Load(b, MakeDib(topDown));
    EXPECT_EQ(DrawnFullSize(a), DrawnFullSize(b));
}

TEST(BitmapLoad, PixelBytesCutShortLeaveTheRestAtIndexZero)
{
    Bytes dib = MakeDib({});
    // Rows are stored from the bottom up, so the 4 bytes kept belong to y = 2. Missing pixels are
    // no error, unlike a header or colour table cut short.
    dib.resize(40 + 64 + 4); // the bottom row only
    TBitmap bitmap;
    Load(bitmap, dib);
    const QImage drawn = DrawnFullSize(bitmap);
    EXPECT_EQ(drawn.pixel(3, 2), SixteenColours()[DibFixture{}.pixel(3, 2)]);
    EXPECT_EQ(drawn.pixel(3, 0), SixteenColours()[0]);
}

struct FailureCase {
    const char* name;
    // Damages a valid default fixture in place, so each case differs from a loadable bitmap in one
    // respect.
    std::function<void(Bytes&)> spoil;
    std::string className;
    std::string message;
};

TEST(BitmapLoad, FailuresRaiseTheirErrorAndKeepThePreviousPicture)
{
    const std::string invalid(Messages::InvalidBitmap);
    const std::string readError(Messages::StreamReadError);
    // Offsets count from the start of the header: 0 its size, 4 width, 8 height, 12 planes, 14
    // bits per pixel, 16 compression, 32 colour count. The count 0x40000000 times 4 bytes is 2^32,
    // which would wrap to 0 in 32 bits, and 100000 * 100000 pixels does not fit there either.
    const std::array<FailureCase, 9> cases{{
        {"planes not 1", [](Bytes& b) { Poke(b, 12, 2, 2); }, "EInvalidGraphic", invalid},
        {"header cut short", [](Bytes& b) { b.resize(30); }, "EReadError", readError},
        {"colour table runs past the end", [](Bytes& b) { b.resize(40 + 30); }, "EReadError", readError},
        {"colour count far past the end", [](Bytes& b) { Poke(b, 32, 0x40000000, 4); }, "EReadError", readError},
        {"run-length compressed", [](Bytes& b) { Poke(b, 16, 2, 4); }, "EInvalidGraphic", invalid},
        {"2 bits per pixel", [](Bytes& b) { Poke(b, 14, 2, 2); }, "EInvalidGraphic", invalid},
        {"no width", [](Bytes& b) { Poke(b, 4, 0, 4); }, "EInvalidGraphic", invalid},
        {"12-byte core header", [](Bytes& b) { Poke(b, 0, 12, 4); }, "EInvalidGraphic", invalid},
        {"more pixels than the limit", [](Bytes& b) { Poke(b, 4, 100000, 4); Poke(b, 8, 100000, 4); },
         "EInvalidGraphic", invalid},
    }};
    DibFixture previous;
    // Differs from the default width of 5, so a half-finished load would show.
    previous.width = 9;
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap;
        Load(bitmap, MakeDib(previous));
        // The same address after the failure shows that the old pixels were neither replaced nor
        // copied.
        const std::uint8_t* pixels = std::as_const(bitmap).ScanLine(0);
        Bytes spoilt = MakeDib({});
        c.spoil(spoilt);
        try {
            Load(bitmap, spoilt);
            ADD_FAILURE() << "loaded";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.ClassName(), c.className.c_str());
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(bitmap.Width(), 9);
        EXPECT_EQ(std::as_const(bitmap).ScanLine(0), pixels);
    }
}

struct AllocationCase {
    int systemError;
    std::string className;
    std::string message;
};

TEST(BitmapLoad, RefusedPixelMemoryNamesTheSystemError)
{
    // Code 0 stands for no system error and gives the invalid-bitmap message instead. The ENOMEM
    // case spells its text out, with 12 as that code's value on Linux, while the EACCES case goes
    // through Messages::Format.
    const std::array<AllocationCase, 3> cases{{
        {0, "EInvalidGraphic", std::string(Messages::InvalidBitmap)},
        {ENOMEM, "EOSError", "システムエラー。コード：12.\n" + std::string(std::strerror(ENOMEM))},
        {EACCES, "EOSError", Messages::Format(Messages::OSError, {EACCES, std::strerror(EACCES)})},
    }};
    for (const AllocationCase& c : cases) {
        SCOPED_TRACE(c.systemError);
        try {
            RaiseAllocationError(c.systemError);
        } catch (const Exception& e) {
            EXPECT_STREQ(e.ClassName(), c.className.c_str());
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(BitmapLoad, SystemOutOfMemoryRaisesOSErrorWithCode12AndTheSystemText)
{
    if (!AddressSpaceLimit::Usable())
        GTEST_SKIP() << "a sanitizer's reservations leave no room for an address-space limit";
    Bytes dib = MakeDib({});
    // Only the header grows: 16000 * 8000 pixels at half a byte each. The missing pixel bytes are
    // no error, so the declared size alone drives the allocation.
    Poke(dib, 4, 16000, 4); // 64 MB of pixels, within the loader's own limit
    Poke(dib, 8, 8000, 4);
    TBitmap bitmap;
    // Made before the limit is set, so that the stream's own memory is not what gets refused.
    const auto stream = StreamOf(dib);
    const AddressSpaceLimit limit(16 << 20);
    try {
        bitmap.LoadFromStream(*stream);
        ADD_FAILURE() << "loaded";
    } catch (const EOSError& e) {
        EXPECT_EQ(e.Message(), "システムエラー。コード：12.\n" + std::string(std::strerror(ENOMEM)));
    }
}

TEST(BitmapResource, FindsTheNameWhateverItsCase)
{
    TBitmap expected;
    Load(expected, MakeDib({}));
    for (const char* name : {"FixtureBitmap", "FIXTUREBITMAP", "fixturebitmap"}) {
        SCOPED_TRACE(name);
        TBitmap bitmap;
        bitmap.LoadFromResourceName(name);
        EXPECT_EQ(DrawnFullSize(bitmap), DrawnFullSize(expected));
    }
}

// One name is a letter short and one a character too long, so a match on a mere prefix would be
// caught.
TEST(BitmapResource, MissingNameRaisesResNotFoundNamingItAsGiven)
{
    // The last is a raw-data resource: the types stay apart.
    for (const char* name : {"FixtureBitma", "FixtureBitmap2", "FixtureJpeg"}) {
        SCOPED_TRACE(name);
        TBitmap bitmap;
        Load(bitmap, MakeDib({}));
        try {
            bitmap.LoadFromResourceName(name);
            ADD_FAILURE() << "loaded";
        } catch (const EResNotFound& e) {
            EXPECT_EQ(e.Message(), Messages::Format(Messages::ResourceNotFound, {name}));
        }
        // The width of the default fixture loaded above: a failed lookup leaves the picture alone.
        EXPECT_EQ(bitmap.Width(), 5);
    }
}

TEST(BitmapAssign, SharesThePixelsUntilOneIsWritten)
{
    TBitmap original;
    Load(original, MakeDib({}));
    TBitmap copy;
    copy.Assign(original);
    // Without as_const this would pick the writable ScanLine, which separates the copy, and the
    // addresses would differ.
    EXPECT_EQ(std::as_const(copy).ScanLine(1), std::as_const(original).ScanLine(1));
    EXPECT_EQ(copy.Palette(), original.Palette());

    const std::uint8_t before = std::as_const(original).ScanLine(1)[0];
    // Inverting the byte guarantees a change whatever its value was, so a write that reached the
    // original could not go unnoticed.
    copy.ScanLine(1)[0] = std::uint8_t(~before);
    EXPECT_EQ(std::as_const(original).ScanLine(1)[0], before);
    EXPECT_EQ(std::as_const(copy).ScanLine(1)[0], std::uint8_t(~before));
}

struct WhitenCase {
    TPixelFormat format;
    std::vector<QRgb> colours;
};

TEST(BitmapNewImage, WhitenedRowsFromOneDownAreWhiteAndTheRowsAboveStay)
{
    const std::array<WhitenCase, 2> cases{{
        {pf24bit, {}},
        {pf4bit, {qRgb(0, 0, 0), qRgb(250, 250, 250), qRgb(90, 90, 90)}},
    }};
    for (const WhitenCase& c : cases) {
        SCOPED_TRACE(c.format);
        TBitmap bitmap;
        bitmap.NewImage(c.format, 6, 5, c.colours, false);
        for (int y = 0; y < 5; ++y)
            std::memset(bitmap.ScanLine(y), 0, std::size_t(bitmap.RowBytes()));
        // Shares the pixels before the whitening, which must therefore work on a copy of its own.
        // Pixel (0, 4), checked at the end, lies in a whitened row and has to stay black here.
        TBitmap shared;
        shared.Assign(bitmap);
        bitmap.WhitenRowsFrom(2);
        const QImage drawn = DrawnFullSize(bitmap);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(drawn.pixel(x, y), y < 2 ? qRgb(0, 0, 0) : c.colours.empty() ? qRgb(255, 255, 255) : c.colours[1])
                    << x << "," << y;
        EXPECT_EQ(DrawnFullSize(shared).pixel(0, 4), qRgb(0, 0, 0));
    }
}

TEST(BitmapEmbedded, MyImage1IsASixteenColourDrawingOfItsOwnTable)
{
    TBitmap bitmap;
    Load(bitmap, ReadFile(std::string(PICTURES_DIR) + "/MyImage_1.dib"));
    // Fatal checks, because the loops below use these sizes as fixed bounds and would read outside
    // a smaller bitmap.
    ASSERT_EQ(bitmap.Width(), 153);
    ASSERT_EQ(bitmap.Height(), 139);
    EXPECT_EQ(bitmap.PixelFormat(), pf4bit);
    EXPECT_EQ(bitmap.ColorTable(), SixteenColours());
    std::set<int> used;
    for (int y = 0; y < 139; ++y)
        for (int x = 0; x < 153; ++x)
            used.insert(IndexAt(bitmap, x, y));
    // The colour table holds all sixteen entries, but the drawing leaves these three unused; a
    // mix-up of the two halves of a byte would not show here.
    for (int absent : {6, 10, 14})
        EXPECT_EQ(used.count(absent), 0u) << absent;
}

} // namespace
