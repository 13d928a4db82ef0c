// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/resources/IconGroup.h"

#include "frame/resources/ResourceLookup.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Turns the stored images of an icon group into one QIcon. LoadIconGroup walks the group's folder,
// and IconImageWidth takes each image's width from its first bytes, so that one too wide is
// dropped before anything is decoded. What remains goes to ReadPng or ReadIconBitmap, depending on
// whether it starts with this signature. An image that is malformed or of another kind is skipped,
// and the rest still load.
constexpr std::array<unsigned char, 8> PngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool IsPng(std::span<const std::byte> image)
{
    return image.size() >= PngSignature.size() && std::memcmp(image.data(), PngSignature.data(), PngSignature.size()) == 0;
}

// The bounds are the caller's to check: at + size must not pass the end. Bytes 00 00 01 00 give
// 256 when read big-endian and 65536 little-endian.
uint32_t Unsigned(std::span<const std::byte> bytes, std::size_t at, int size, bool bigEndian)
{
    uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= std::to_integer<uint32_t>(bytes[at + std::size_t(bigEndian ? size - 1 - i : i)]) << (8 * i);
    return value;
}

// BITMAPINFOHEADER (or a later header that begins with it).
struct BitmapHeader {
    uint32_t headerSize;
    int32_t width;
    int32_t height; // of the colour image and the mask together
    uint16_t planes;
    uint16_t bitCount;
    uint32_t compression;
};

constexpr std::size_t BitmapHeaderSize = 40;

std::optional<BitmapHeader> ReadBitmapHeader(std::span<const std::byte> bitmap)
{
    if (bitmap.size() < BitmapHeaderSize)
        return std::nullopt;
    const BitmapHeader h{Unsigned(bitmap, 0, 4, false), int32_t(Unsigned(bitmap, 4, 4, false)),
                         int32_t(Unsigned(bitmap, 8, 4, false)), uint16_t(Unsigned(bitmap, 12, 2, false)),
                         uint16_t(Unsigned(bitmap, 14, 2, false)), Unsigned(bitmap, 16, 4, false)};
    // A header size within the data keeps ReadIconBitmap's subtraction from wrapping below zero. A
    // negative height, which marks a top-down bitmap, is refused along with zero.
    if (h.headerSize < BitmapHeaderSize || h.headerSize > bitmap.size() || h.width <= 0 || h.height <= 0)
        return std::nullopt;
    return h;
}

// The format is known: no probing, which would load every image-format plugin.
QImage ReadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

std::optional<int> IconImageWidth(std::span<const std::byte> image)
{
    if (IsPng(image)) {
        // The IHDR chunk comes first: its length (13), its type, then the width.
        constexpr std::array<unsigned char, 8> ihdr{0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        // Twenty bytes take in the signature, these eight and the four of the width.
        if (image.size() < 20 || std::memcmp(image.data() + 8, ihdr.data(), ihdr.size()) != 0)
            return std::nullopt;
        const uint32_t width = Unsigned(image, 16, 4, true);
        // PNG allows widths of 1 to 2^31 - 1.
        if (width == 0 || width > 0x7fffffffU)
            return std::nullopt;
        return int(width);
    }
    const auto header = ReadBitmapHeader(image);
    return header ? std::optional<int>(header->width) : std::nullopt;
}

std::optional<QImage> ReadIconBitmap(std::span<const std::byte> bitmap)
{
    const auto h = ReadBitmapHeader(bitmap);
    constexpr uint32_t uncompressed = 0;
    if (!h || h->planes != 1 || h->bitCount != 32 || h->compression != uncompressed || h->height % 2 != 0)
        return std::nullopt;
    const int width = h->width;
    const int height = h->height / 2;
    const std::size_t stride = std::size_t(width) * 4;
    // Mask rows hold one bit a pixel, padded to 32 bits: a width of 48 gives 79 / 32 = 2 words, so
    // 8 bytes, beside 192 bytes of colour.
    const std::size_t maskStride = (std::size_t(width) + 31) / 32 * 4;
    // Dividing avoids a product that could overflow. The mask has to be present but its bits are
    // not read, since the pixels carry their own alpha.
    if ((bitmap.size() - h->headerSize) / (stride + maskStride) < std::size_t(height))
        return std::nullopt;
    // Bytes B, G, R, A are a little-endian ARGB32 word; the rows run bottom-up.
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return std::nullopt;
    const std::byte* pixels = bitmap.data() + h->headerSize;
    for (int y = 0; y < height; ++y) {
        qFromLittleEndian<uint32_t>(pixels + std::size_t(height - 1 - y) * stride, width, image.scanLine(y));
    }
    return image;
}

QIcon LoadIconGroup(const QString& name, int largestWidth)
{
    QIcon icon;
    const QDir group(ResourceFolder(ResourceType::GroupIcon) + u'/' + name);
    for (const QString& file : group.entryList(QDir::Files)) {
        // Resources are stored uncompressed, so the bytes lie in the program image.
        const QResource resource(group.filePath(file));
        const std::span bytes(reinterpret_cast<const std::byte*>(resource.data()), std::size_t(resource.size()));
        const auto width = IconImageWidth(bytes);
        if (!width || *width > largestWidth)
            continue;
        const auto image = IsPng(bytes) ? std::optional<QImage>(ReadPng(group.filePath(file))) : ReadIconBitmap(bytes);
        // A PNG that fails to decode comes back as a null image, a refused bitmap as no value, so
        // both are tested.
        if (image && !image->isNull())
            icon.addPixmap(QPixmap::fromImage(*image));
    }
    return icon;
}
