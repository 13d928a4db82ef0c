// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/resources/IconGroup.h"

#include "frame/resources/BitmapInfoHeader.h"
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

// The header, where the bitmap holds one and states a size.
std::optional<BitmapInfoHeader> ReadBitmapHeader(std::span<const std::byte> bitmap)
{
    if (bitmap.size() < BitmapInfoHeader::StoredSize)
        return std::nullopt;
    const BitmapInfoHeader h = ReadBitmapInfoHeader(bitmap.first<BitmapInfoHeader::StoredSize>());
    if (h.size < BitmapInfoHeader::StoredSize || h.size > bitmap.size() || h.width <= 0 || h.height <= 0)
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
        if (image.size() < 20 || std::memcmp(image.data() + 8, ihdr.data(), ihdr.size()) != 0)
            return std::nullopt;
        const uint32_t width = qFromBigEndian<uint32_t>(image.data() + 16);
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
    if (!h || h->planes != 1 || h->bitCount != 32 || h->compression != BitmapInfoHeader::Uncompressed
        || h->height % 2 != 0)
        return std::nullopt;
    const int width = h->width;
    const int height = h->height / 2;
    const std::size_t stride = std::size_t(width) * 4;
    const std::size_t maskStride = (std::size_t(width) + 31) / 32 * 4;
    if ((bitmap.size() - h->size) / (stride + maskStride) < std::size_t(height))
        return std::nullopt;
    // Bytes B, G, R, A are a little-endian ARGB32 word; the rows run bottom-up.
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return std::nullopt;
    const std::byte* pixels = bitmap.data() + h->size;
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
