// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "Fixtures.h"

#include "frame/core/Stream.h"
#include "vistrel/graphics/Canvas.h"
#include "vistrel/graphics/Graphic.h"

#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <jpeglib.h>

// Builds the pictures that the graphics tests load and gives them ways to look at the result.
// MakeDib and MakeJpeg turn a fixture's size, format and pixel function into encoded bytes; the
// marker functions find or alter parts of a finished JPEG, so that damaged or unusual ones can be
// made from a sound one. StreamOf, ReadFile and WriteFile move such bytes around, while DrawOnto
// and ShowsOnScreen bring out the pixels.
std::vector<QRgb> SixteenColours()
{
    return {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
            0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
}

// The result starts straight at the 40-byte header, with no file header before it. The colour
// table and the rows follow without gaps.
Bytes MakeDib(const DibFixture& fixture)
{
    Bytes out;
    // Lowest byte first, as the format stores its numbers.
    const auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(std::byte(value >> (8 * i)));
    };
    put(40, 4);
    put(std::uint32_t(fixture.width), 4);
    // A negative height marks rows stored from the top: -3 is written as 0xFFFFFFFD.
    put(std::uint32_t(fixture.topDown ? -fixture.height : fixture.height), 4);
    put(1, 2);
    put(std::uint32_t(fixture.bitCount), 2);
    for (int field = 0; field < 4; ++field) // compression, image size, resolutions
        put(0, 4);
    put(std::uint32_t(fixture.colours.size()), 4);
    put(0, 4);
    for (QRgb c : fixture.colours) {
        put(std::uint32_t(qBlue(c)), 1);
        put(std::uint32_t(qGreen(c)), 1);
        put(std::uint32_t(qRed(c)), 1);
        put(0, 1);
    }
    // Rows are rounded up to whole groups of 4 bytes: 5 pixels of 4 bits give (20 + 31) / 32 * 4 =
    // 4, and 7 pixels of 24 bits give (168 + 31) / 32 * 4 = 24.
    const int rowBytes = (fixture.width * fixture.bitCount + 31) / 32 * 4;
    for (int stored = 0; stored < fixture.height; ++stored) {
        // Bottom row first unless topDown is set, while the pixel function counts y from the top
        // in both cases.
        const int y = fixture.topDown ? stored : fixture.height - 1 - stored;
        // The row starts out full of the fill value, and the pixels replace only their own bits,
        // so whatever is left over at the end keeps it.
        std::vector<std::uint8_t> row(std::size_t(rowBytes), fixture.fill);
        for (int x = 0; x < fixture.width; ++x) {
            const std::uint32_t v = fixture.pixel(x, y);
            if (fixture.bitCount == 16) {
                row[std::size_t(2 * x)] = std::uint8_t(v);
                row[std::size_t(2 * x + 1)] = std::uint8_t(v >> 8);
                continue;
            }
            if (fixture.bitCount >= 24) {
                std::uint8_t* p = &row[std::size_t(x * fixture.bitCount / 8)];
                p[0] = std::uint8_t(qBlue(v));
                p[1] = std::uint8_t(qGreen(v));
                p[2] = std::uint8_t(qRed(v));
                if (fixture.bitCount == 32)
                    p[3] = 0;
                continue;
            }
            const int bit = x * fixture.bitCount;
            // The leftmost pixel takes the highest bits. With 4 bits, x = 2 starts at bit 8 and
            // gets shift 4 in byte 1, and x = 3 starts at bit 12 and gets shift 0 in the same
            // byte.
            const int shift = 8 - fixture.bitCount - bit % 8;
            const int mask = (1 << fixture.bitCount) - 1;
            std::uint8_t& b = row[std::size_t(bit / 8)];
            b = std::uint8_t((b & ~(mask << shift)) | ((int(v) & mask) << shift));
        }
        for (std::uint8_t b : row)
            out.push_back(std::byte(b));
    }
    return out;
}

Bytes MakeJpeg(const JpegFixture& fixture)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The library's standard handler ends the process on an error, so a fixture it cannot encode
    // stops the whole test program.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(fixture.width);
    info.image_height = JDIMENSION(fixture.height);
    info.input_components = fixture.solidCmyk ? 4 : fixture.grayscale ? 1 : 3;
    // With yccPixels the fixture's red, green and blue go in as Y, Cb and Cr just as they are,
    // without conversion.
    info.in_color_space = fixture.solidCmyk ? JCS_CMYK : fixture.grayscale ? JCS_GRAYSCALE : fixture.yccPixels ? JCS_YCbCr : JCS_RGB;
    // Depends on the input colour space set above and resets the other parameters, so every
    // adjustment has to come after it.
    jpeg_set_defaults(&info);
    if (fixture.rgbCoded)
        jpeg_set_colorspace(&info, JCS_RGB);
    jpeg_set_quality(&info, fixture.quality, TRUE);
    // The sampling factors come after the colour space, because setting that one assigns factors
    // of its own.
    if (info.num_components == 3)
        for (int i = 0; i < 3; ++i) {
            info.comp_info[i].h_samp_factor = fixture.sampling[std::size_t(i)].width();
            info.comp_info[i].v_samp_factor = fixture.sampling[std::size_t(i)].height();
        }
    if (fixture.progressive)
        jpeg_simple_progression(&info);
    // The library keeps only a pointer to the scans, so the array has to live until compression is
    // finished.
    std::array<jpeg_scan_info, MAX_COMPONENTS> scans{};
    if (fixture.scanPerComponent) {
        // One scan for each component, covering all 64 coefficients at full precision. It replaces
        // the progressive script if both are asked for.
        for (int i = 0; i < info.num_components; ++i)
            scans[std::size_t(i)] = {1, {i}, 0, DCTSIZE2 - 1, 0, 0};
        info.scan_info = scans.data();
        info.num_scans = info.num_components;
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(fixture.width * info.input_components));
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        for (int x = 0; x < fixture.width; ++x) {
            if (fixture.solidCmyk) {
                // The first channel sits in the top byte of the value: channel 0 is shifted by 24
                // and channel 3 by 0.
                for (int channel = 0; channel < 4; ++channel)
                    row[std::size_t(4 * x + channel)] = JSAMPLE(*fixture.solidCmyk >> (24 - 8 * channel));
                continue;
            }
            const QRgb c = fixture.pixel(x, y);
            if (fixture.grayscale) {
                row[std::size_t(x)] = JSAMPLE(qGray(c));
                continue;
            }
            row[std::size_t(3 * x)] = JSAMPLE(qRed(c));
            row[std::size_t(3 * x + 1)] = JSAMPLE(qGreen(c));
            row[std::size_t(3 * x + 2)] = JSAMPLE(qBlue(c));
        }
        JSAMPROW rows[1] = {row.data()};
        // Moves next_scanline on by one, which is what ends the loop.
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer and its size are final only after jpeg_finish_compress. The library leaves the
    // memory to its caller, so it is copied and then freed here.
    Bytes bytes(reinterpret_cast<std::byte*>(buffer), reinterpret_cast<std::byte*>(buffer) + size);
    std::free(buffer);
    return bytes;
}

Bytes MakePhotoJpeg()
{
    JpegFixture fixture;
    fixture.width = 400;
    fixture.height = 300;
    fixture.quality = 100;
    fixture.pixel = [](int x, int y) {
        // Smooth shapes with a fine grain, about as costly to code as a photograph.
        const unsigned hash = (unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u);
        // Between -12 and 12, worked out from the position alone, so every run gets the same
        // picture.
        const int grain = int((hash >> 7) % 25) - 12;
        const auto channel = [&](double phase) {
            // The waves stay within 128 plus or minus 110, that is 18 to 238, and the grain widens
            // this to 6 to 250.
            const double v = 128 + 70 * std::sin(x / 31.0 + phase) * std::cos(y / 23.0 - phase) + 40 * std::sin((x + y) / 57.0);
            return std::clamp(int(v) + grain, 0, 255);
        };
        return qRgb(channel(0), channel(1.3), channel(2.6));
    };
    return MakeJpeg(fixture);
}

// Finds the first such byte pair anywhere, even inside the data of another segment; SegmentsOf
// goes from segment to segment instead.
std::optional<std::size_t> FindMarker(const Bytes& bytes, std::uint8_t code)
{
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == std::byte(0xFF) && bytes[i + 1] == std::byte(code))
            return i;
    return std::nullopt;
}

std::vector<std::size_t> SegmentsOf(const Bytes& jpeg, std::uint8_t code)
{
    std::vector<std::size_t> found;
    const auto at = [&jpeg](std::size_t i) { return std::uint8_t(jpeg[i]); };
    std::size_t i = 2; // after SOI
    while (i + 3 < jpeg.size() && at(i) == 0xFF) {
        const std::uint8_t marker = at(i + 1);
        if (marker == code)
            found.push_back(i);
        if (marker == 0xD9)
            break;
        // The length is stored high byte first and counts its own two bytes but not the marker's:
        // a length of 0x001F moves on by 2 + 31 = 33.
        i += 2 + (std::size_t(at(i + 2)) << 8 | at(i + 3));
        // Only a scan header is followed by data that no length covers, so the end of that data
        // has to be searched for.
        if (marker != 0xDA)
            continue;
        // Entropy-coded data ends at the first FF that starts no stuffed zero or restart marker.
        while (i + 1 < jpeg.size() && !(at(i) == 0xFF && at(i + 1) != 0 && (at(i + 1) < 0xD0 || at(i + 1) > 0xD7)))
            ++i;
    }
    return found;
}

Bytes Relabelled(Bytes jpeg, const std::vector<std::size_t>& offsets, std::uint8_t code)
{
    // Each offset points at the FF, and only the code after it changes. All lengths stay the same,
    // so the other offsets remain valid.
    for (std::size_t offset : offsets)
        jpeg[offset + 1] = std::byte(code);
    return jpeg;
}

Bytes WithoutHuffmanTables(const Bytes& jpeg)
{
    // Turns the Huffman tables into comments, which a decoder skips: the file keeps its size and
    // structure but has no tables.
    return Relabelled(jpeg, SegmentsOf(jpeg, 0xC4), 0xFE);
}

Bytes RepeatLastScan(const Bytes& jpeg, int count)
{
    // The last match wins. Within coded data an FF is followed by a zero or a restart code, so the
    // data of a scan cannot pass for another header.
    std::size_t lastScan = 0;
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == std::byte(0xFF) && jpeg[i + 1] == std::byte(0xDA))
            lastScan = i;
    // Expects a complete JPEG that ends with its EOI marker. The marker is left off here and added
    // again after the copies, so a count of 0 gives back the same bytes.
    const std::size_t end = jpeg.size() - 2; // the EOI marker
    Bytes out(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(end));
    for (int i = 0; i < count; ++i)
        out.insert(out.end(), jpeg.begin() + std::ptrdiff_t(lastScan), jpeg.begin() + std::ptrdiff_t(end));
    out.push_back(std::byte(0xFF));
    out.push_back(std::byte(0xD9));
    return out;
}

std::unique_ptr<TMemoryStream> StreamOf(const Bytes& bytes)
{
    return std::make_unique<TMemoryStream>(bytes);
}

Bytes ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as no bytes at all, just like an empty one.
    const std::vector<char> chars((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Bytes bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return std::byte(c); });
    return bytes;
}

bool WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

bool ShowsOnScreen(QWidget& window, const QRect& area, QRgb colour)
{
    // Taken from the screen and not from the widget, so it shows what was really displayed. The
    // conversion makes each pixel opaque, so the colour has to be given with full alpha.
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    // The right and bottom of a QRect still belong to it, hence the inclusive bounds. An empty
    // area compares nothing and gives true.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shown.pixel(x, y) != colour)
                return false;
    return true;
}

QImage DrawOnto(TGraphic& graphic, QSize size, QRect rect, int displayBits, QRgb background)
{
    QImage image(size, QImage::Format_RGB32);
    // Whatever the graphic leaves uncovered, outside the rectangle or within it, keeps this
    // colour.
    image.fill(background);
    QPainter painter(&image);
    TCanvas canvas(painter, displayBits);
    canvas.StretchDraw(rect, graphic);
    return image;
}
