// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "Bitmap.h"

#include "StretchDraw.h"
#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"
#include "frame/resources/BitmapInfoHeader.h"
#include "frame/resources/ResourceStream.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Reads, creates, shares and draws bitmaps whose pixels sit in a reference-counted block. A load
// from a stream or resource checks the header, reads the colour table and fills a new block, while
// a new image is allocated directly. Both ways end in one replacing step that sets format, palette
// and pixels together and then reports the change. Assigning shares the block between bitmaps, and
// the writable row access copies it first while it is shared.
[[noreturn]] void InvalidBitmap()
{
    throw EInvalidGraphic(std::string(Messages::InvalidBitmap));
}

TPixelFormat FormatOfBits(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16: return pf15bit;
    case 32: return pf32bit;
    default: return pf24bit;
    }
}

// Reads the colour table that follows the header; raises EReadError when it
// runs past the end, before anything is allocated for it.
std::vector<QRgb> ReadColourTable(TStream& stream, std::uint32_t count, int bitsPerPixel)
{
    // Widened to 64 bits before multiplying: a count of 0x40000000 times 4 would wrap to 0 in 32
    // bits and pass the test.
    if (std::int64_t(count) * 4 > stream.Size() - stream.Position())
        throw EReadError(std::string(Messages::StreamReadError));
    std::vector<std::uint8_t> quads(std::size_t(count) * 4);
    // Every entry is read, even those past 256 or at depths that drop the table, so that the
    // stream then stands at the first pixel byte.
    stream.ReadBuffer(quads.data(), std::int64_t(quads.size()));
    std::vector<QRgb> colours;
    if (bitsPerPixel <= 8)
        for (std::size_t i = 0; i < std::min<std::size_t>(count, 256); ++i)
            colours.push_back(qRgb(quads[4 * i + 2], quads[4 * i + 1], quads[4 * i]));
    return colours;
}

// White, or at 8 bits per pixel or fewer the index of the lightest colour
// repeated across the byte.
std::uint8_t WhiteByte(int bitsPerPixel, const std::vector<QRgb>& colourTable)
{
    if (bitsPerPixel > 8 || colourTable.empty())
        return 0xFF;
    const auto lightest = std::max_element(colourTable.begin(), colourTable.end(), [](QRgb a, QRgb b) {
        return qRed(a) + qGreen(a) + qBlue(a) < qRed(b) + qGreen(b) + qBlue(b);
    });
    // A table may hold more colours than a pixel can index, so the index is cut to the pixel's
    // width: at 4 bits, 17 becomes 1.
    const int index = static_cast<int>(lightest - colourTable.begin()) & ((1 << bitsPerPixel) - 1);
    std::uint8_t fill = 0;
    // At 4 bits, index 7 gives 0x07, then 0x77; at 1 bit, index 1 sets all eight bits.
    for (int shift = 0; shift < 8; shift += bitsPerPixel)
        fill |= static_cast<std::uint8_t>(index << shift);
    return fill;
}

void FlipRows(DibImage& image)
{
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.RowBytes()));
    // With an odd number of rows the middle one stays where it is.
    for (int top = 0, bottom = image.Height() - 1; top < bottom; ++top, --bottom) {
        std::memcpy(row.data(), image.ScanLine(top), row.size());
        std::memcpy(image.ScanLine(top), image.ScanLine(bottom), row.size());
        std::memcpy(image.ScanLine(bottom), row.data(), row.size());
    }
}

// Reads a device-independent bitmap without file header: the info header
// (later, longer versions of it too), the colour table, then the pixel bytes,
// copied as they are. Compressed and bit-field variants are not read.
std::shared_ptr<DibImage> ReadDib(TStream& stream)
{
    std::array<std::byte, BitmapInfoHeader::StoredSize> stored;
    stream.ReadBuffer(stored.data(), stored.size());
    const BitmapInfoHeader header = ReadBitmapInfoHeader(stored);
    const std::int32_t width = header.width;
    const std::int32_t height = header.height;
    const int bitsPerPixel = header.bitCount;
    const std::uint32_t coloursUsed = header.coloursUsed;

    if (header.planes != 1)
        InvalidBitmap();
    // The size test keeps the unsigned subtraction below from wrapping, and INT_MIN is refused
    // because std::abs cannot represent its positive value.
    if (header.size < BitmapInfoHeader::StoredSize || header.compression != BitmapInfoHeader::Uncompressed
        || !DibImage::IsSupportedDepth(bitsPerPixel) || width <= 0 || height == 0 || height == INT_MIN)
        InvalidBitmap();
    stream.SetPosition(stream.Position() + (header.size - BitmapInfoHeader::StoredSize));

    // A count of 0 stands for a full table, 16 entries at 4 bits for example, and for no table
    // above 8 bits.
    const std::uint32_t colourCount = coloursUsed != 0 ? coloursUsed : bitsPerPixel <= 8 ? 1u << bitsPerPixel : 0;
    std::vector<QRgb> colours = ReadColourTable(stream, colourCount, bitsPerPixel);

    // A negative height stores the rows top-down.
    std::shared_ptr<DibImage> image = DibImage::Create(width, std::abs(height), bitsPerPixel, std::move(colours), 0);
    // Pixel data that ends early is accepted: the bytes not reached keep the 0 the image was
    // filled with. Bytes beyond the image stay unread.
    const std::int64_t available = std::min(image->ImageBytes(), stream.Size() - stream.Position());
    stream.ReadBuffer(image->Bits(), available);
    if (height < 0)
        FlipRows(*image);
    return image;
}

} // namespace

int BitsPerPixelOf(TPixelFormat format)
{
    switch (format) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf15bit: return 16;
    case pf24bit: return 24;
    case pf32bit: return 32;
    }
    return 24;
}

// The static empty table gives the returned reference something to refer to when there is no
// image.
const std::vector<QRgb>& TBitmap::ColorTable() const
{
    static const std::vector<QRgb> none;
    return image_ ? image_->ColourTable() : none;
}

void TBitmap::NewImage(TPixelFormat format, int width, int height, std::vector<QRgb> colourTable, bool white)
{
    const int bits = BitsPerPixelOf(format);
    // Worked out before the colour table is moved into the image.
    const std::uint8_t fill = WhiteByte(bits, colourTable);
    Replace(DibImage::Create(width, height, bits, std::move(colourTable),
                             white ? std::optional<std::uint8_t>(fill) : std::nullopt));
}

void TBitmap::WhitenRowsFrom(int first)
{
    // A negative start whitens the whole picture. With 300 rows and a start of 100, the fill
    // covers 200 rows.
    first = std::max(first, 0);
    if (!image_ || first >= image_->Height())
        return;
    const std::uint8_t fill = WhiteByte(image_->BitsPerPixel(), image_->ColourTable());
    // Rows lie bottom-up: those from first down to the bottom are the lowest in memory.
    std::memset(ScanLine(image_->Height() - 1), fill, static_cast<std::size_t>((image_->Height() - first) * RowBytes()));
}

const std::uint8_t* TBitmap::ScanLine(int y) const
{
    return image_ ? std::as_const(*image_).ScanLine(y) : nullptr;
}

std::uint8_t* TBitmap::ScanLine(int y)
{
    if (!image_)
        return nullptr;
    // The other holders keep the old block, so a row pointer taken from this bitmap before the
    // copy no longer points into its pixels.
    if (image_.use_count() > 1)
        image_ = image_->Copy();
    return image_->ScanLine(y);
}

void TBitmap::LoadFromStream(TStream& stream)
{
    Replace(ReadDib(stream));
}

void TBitmap::LoadFromResourceName(std::string_view name)
{
    TResourceStream stream(name, ResourceType::Bitmap);
    LoadFromStream(stream);
}

void TBitmap::Assign(const TBitmap& source)
{
    // Only the content is taken over; the target keeps its own transparency setting and change
    // handler.
    format_ = source.format_;
    image_ = source.image_;
    palette_ = source.palette_;
    Changed();
}

std::unique_ptr<TGraphic> TBitmap::Clone() const
{
    return CopyOf(*this);
}

void TBitmap::Draw(TCanvas& canvas, const QRect& rect)
{
    if (!image_)
        return;
    const PaletteSelection selection(canvas, palette_);
    StretchDib(canvas, rect, *image_, Transparent());
}

void TBitmap::Replace(std::shared_ptr<DibImage> image)
{
    // Format and palette are read from the image before it is moved away, and the change is
    // reported last, so a handler sees the new content complete.
    format_ = FormatOfBits(image->BitsPerPixel());
    palette_ = image->ColourTable().empty() ? nullptr : std::make_shared<const TPalette>(TPalette{image->ColourTable()});
    image_ = std::move(image);
    Changed();
}
