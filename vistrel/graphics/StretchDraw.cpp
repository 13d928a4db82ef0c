// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "StretchDraw.h"

#include "Canvas.h"
#include "DibImage.h"
#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Reads pixel x of a row at one depth; lut gives the colour of each index.
template <int Bits>
struct Pixels;

template <>
struct Pixels<1> {
    static QRgb At(const std::uint8_t* row, int x, const QRgb* lut) { return lut[(row[x >> 3] >> (7 - (x & 7))) & 1]; }
};

template <>
struct Pixels<4> {
    static QRgb At(const std::uint8_t* row, int x, const QRgb* lut)
    {
        const std::uint8_t pair = row[x >> 1];
        return lut[(x & 1) ? (pair & 0x0F) : (pair >> 4)];
    }
};

template <>
struct Pixels<8> {
    static QRgb At(const std::uint8_t* row, int x, const QRgb* lut) { return lut[row[x]]; }
};

// Blue, green, red in memory read as one little-endian word is a QRgb but
// for its top byte; the image keeps a spare word after its last row for this.
static_assert(std::endian::native == std::endian::little);

inline QRgb Word(const std::uint8_t* p)
{
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word | 0xFF000000u;
}

// Five bits a channel, widened so that the largest value gives 255.
template <>
struct Pixels<16> {
    static QRgb At(const std::uint8_t* row, int x, const QRgb*)
    {
        const int word = row[2 * x] | row[2 * x + 1] << 8;
        const auto widened = [word](int shift) { const int v = (word >> shift) & 0x1F; return v << 3 | v >> 2; };
        return qRgb(widened(10), widened(5), widened(0));
    }
};

template <>
struct Pixels<24> {
    static QRgb At(const std::uint8_t* row, int x, const QRgb*) { return Word(row + 3 * x); }
};

template <>
struct Pixels<32> {
    static QRgb At(const std::uint8_t* row, int x, const QRgb*) { return Word(row + 4 * x); }
};

template <class Run>
void ForDepth(int bitsPerPixel, Run&& run)
{
    switch (bitsPerPixel) {
    case 1: run(std::integral_constant<int, 1>{}); break;
    case 4: run(std::integral_constant<int, 4>{}); break;
    case 8: run(std::integral_constant<int, 8>{}); break;
    case 16: run(std::integral_constant<int, 16>{}); break;
    case 24: run(std::integral_constant<int, 24>{}); break;
    case 32: run(std::integral_constant<int, 32>{}); break;
    }
}

using ColourLookup = std::array<QRgb, 256>;

// One stretch: the image, where all of it lands, the part of that drawn, and the drawn pixels.
struct Stretch {
    const DibImage& image;
    QRect dest;
    QRect visible;
    QImage& out;
    // Pixels of this colour leave what lies beneath.
    bool seeThrough = false;
    QRgb seeThroughColour = 0;

    int SourceColumn(int i) const { return NearestSource(visible.left() - dest.left() + i, dest.width(), image.Width()); }
    int SourceRow(int j) const { return NearestSource(visible.top() - dest.top() + j, dest.height(), image.Height()); }
    QRgb* OutRow(int j) const { return reinterpret_cast<QRgb*>(out.scanLine(j)); }
};

ColourLookup LookupOf(const DibImage& image)
{
    ColourLookup lut;
    lut.fill(0xFF000000);
    const auto& table = image.ColourTable();
    std::transform(table.begin(), table.begin() + std::min<std::size_t>(table.size(), lut.size()), lut.begin(),
                   [](QRgb c) { return c | 0xFF000000; });
    return lut;
}

// Each destination pixel takes one source pixel; a column table keeps the inner loop plain.
template <int Bits>
void Nearest(const Stretch& s, const ColourLookup& lut)
{
    std::vector<int> columns(static_cast<std::size_t>(s.visible.width()));
    for (int i = 0; i < s.visible.width(); ++i)
        columns[std::size_t(i)] = s.SourceColumn(i);
    for (int j = 0; j < s.visible.height(); ++j) {
        const std::uint8_t* row = s.image.ScanLine(s.SourceRow(j));
        QRgb* out = s.OutRow(j);
        for (std::size_t i = 0; i < columns.size(); ++i)
            out[i] = Pixels<Bits>::At(row, columns[i], lut.data());
        if (s.seeThrough)
            std::replace(out, out + columns.size(), s.seeThroughColour, QRgb(0));
    }
}

constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The span of source pixels [first, last) under destination pixel d of n.
std::pair<int, int> SourceSpan(int d, int n, int s)
{
    const int first = static_cast<int>(std::int64_t(d) * s / n);
    const int last = std::max(first + 1, static_cast<int>((std::int64_t(d) + 1) * s / n));
    return {first, last};
}

// Dithers c between the display colour nearest to it and the colour that,
// mixed with that one, comes closest to c; the mix keeps the mean at c, and
// the threshold in [0, 1) decides which of the two this pixel takes.
QRgb Dithered(const std::vector<QRgb>& colours, QRgb c, double threshold)
{
    constexpr double noisePenalty = 0.25;
    const QRgb first = NearestColour(colours, c);
    const double er = qRed(c) - qRed(first);
    const double eg = qGreen(c) - qGreen(first);
    const double eb = qBlue(c) - qBlue(first);
    QRgb second = first;
    double mix = 0;
    double bestDistance = 3 * er * er + 4 * eg * eg + 2 * eb * eb;
    for (QRgb candidate : colours) {
        const double dr = qRed(candidate) - qRed(first);
        const double dg = qGreen(candidate) - qGreen(first);
        const double db = qBlue(candidate) - qBlue(first);
        const double length = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (length == 0)
            continue;
        // Weighted as NearestColour weighs the channels.
        const double t = std::clamp((3 * er * dr + 4 * eg * dg + 2 * eb * db) / length, 0.0, 1.0);
        const double rr = er - t * dr;
        const double rg = eg - t * dg;
        const double rb = eb - t * db;
        // A mix shows as noise as strong as its spread: far-apart colours, evenly mixed, the worst.
        const double distance = 3 * rr * rr + 4 * rg * rg + 2 * rb * rb + noisePenalty * t * (1 - t) * length;
        if (distance < bestDistance) {
            bestDistance = distance;
            second = candidate;
            mix = t;
        }
    }
    return threshold < mix ? second : first;
}

// Averages the source pixels under each destination pixel and dithers the
// average to the display's colours with an ordered pattern.
template <int Bits>
void Halftone(const Stretch& s, const ColourLookup& lut, const std::vector<QRgb>& colours, QPoint origin)
{
    for (int j = 0; j < s.visible.height(); ++j) {
        const auto [y0, y1] = SourceSpan(s.visible.top() - s.dest.top() + j, s.dest.height(), s.image.Height());
        const std::uint8_t* centreRow = s.image.ScanLine(s.SourceRow(j));
        const int y = s.visible.top() + j;
        QRgb* out = s.OutRow(j);
        for (int i = 0; i < s.visible.width(); ++i) {
            const auto [x0, x1] = SourceSpan(s.visible.left() - s.dest.left() + i, s.dest.width(), s.image.Width());
            long r = 0, g = 0, b = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* row = s.image.ScanLine(sy);
                for (int sx = x0; sx < x1; ++sx) {
                    const QRgb c = Pixels<Bits>::At(row, sx, lut.data());
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                }
            }
            const long count = long(y1 - y0) * (x1 - x0);
            const int x = s.visible.left() + i;
            const double threshold = (bayer[(y - origin.y()) & 3][(x - origin.x()) & 3] + 0.5) / 16;
            out[i] = Dithered(colours, qRgb(int(r / count), int(g / count), int(b / count)), threshold);
            if (s.seeThrough && Pixels<Bits>::At(centreRow, s.SourceColumn(i), lut.data()) == s.seeThroughColour)
                out[i] = 0;
        }
    }
}

} // namespace

void StretchDib(TCanvas& canvas, const QRect& dest, const DibImage& image, bool transparent)
{
    const QRect visible = dest & canvas.DrawableRect();
    if (visible.isEmpty())
        return;
    QImage out(visible.size(), transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (out.isNull())
        throw EOutOfResources(std::string(Messages::OutOfResources));

    ColourLookup lut = LookupOf(image);
    Stretch stretch{image, dest, visible, out};
    if (transparent) {
        stretch.seeThrough = true;
        ForDepth(image.BitsPerPixel(), [&](auto depth) {
            stretch.seeThroughColour = Pixels<depth.value>::At(image.Bits(), 0, lut.data());
        });
    }

    const int display = canvas.DisplayBitsPerPixel();
    const std::vector<QRgb>& colours = canvas.DisplayColours();
    if (display > 8 || display >= image.BitsPerPixel()) {
        // Index colours are settled once in the lookup: see-through, or the
        // nearest the display has (only they can reach a palette display here).
        if (image.BitsPerPixel() <= 8) {
            for (QRgb& c : lut)
                c = stretch.seeThrough && c == stretch.seeThroughColour ? 0 : colours.empty() ? c : NearestColour(colours, c);
            stretch.seeThrough = false;
        }
        ForDepth(image.BitsPerPixel(), [&](auto depth) { Nearest<depth.value>(stretch, lut); });
    } else {
        ForDepth(image.BitsPerPixel(), [&](auto depth) { Halftone<depth.value>(stretch, lut, colours, canvas.BrushOrigin()); });
    }
    canvas.Painter().drawImage(visible.topLeft(), out);
}
