// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "Canvas.h"

#include "Graphic.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <algorithm>
#include <array>

namespace {

// The colours every palette display shows whatever is realised.
constexpr std::array<QRgb, 16> staticColours{
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// The limit includes the 16 static colours, so a palette can add at most 240 more.
constexpr std::size_t maxPaletteDisplayColours = 256;

// What an 8-bit display shows when no picture has realised a palette: a colour cube.
std::vector<QRgb> ColourCube()
{
    std::vector<QRgb> cube;
    // Six levels per channel in steps of 51 run from 0 to 255 (5 * 51), which makes 216 colours.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                cube.push_back(qRgb(r * 51, g * 51, b * 51));
    return cube;
}

// Above 8 bits the result is empty, meaning no restriction. Below 4 bits only black and white
// remain, and from 4 to 7 just the static colours. At 8 bits the realised palette fills up the
// list, or the cube when there is none: 8 of its 216 colours are already static, so the total is
// 224.
std::vector<QRgb> ColoursOfDisplay(int bitsPerPixel, const TPalette* realised)
{
    if (bitsPerPixel > 8)
        return {};
    if (bitsPerPixel < 4)
        return {0xFF000000, 0xFFFFFFFF};
    std::vector<QRgb> colours(staticColours.begin(), staticColours.end());
    if (bitsPerPixel < 8)
        return colours;
    // A background palette only fills the entries the static colours leave free.
    const std::vector<QRgb> extra = realised ? realised->colours : ColourCube();
    for (QRgb c : extra) {
        if (colours.size() == maxPaletteDisplayColours)
            break;
        // Forced opaque so that the comparison depends on red, green and blue alone. Duplicates
        // are skipped and take up no entry.
        c |= 0xFF000000;
        if (std::find(colours.begin(), colours.end(), c) == colours.end())
            colours.push_back(c);
    }
    return colours;
}

} // namespace

TCanvas::TCanvas(QPainter& painter, int displayBitsPerPixel)
    : painter_(painter), displayBits_(displayBitsPerPixel), displayColours_(ColoursOfDisplay(displayBits_, nullptr))
{
}

std::shared_ptr<const TPalette> TCanvas::SelectPalette(std::shared_ptr<const TPalette> palette)
{
    // After the swap the parameter holds the former palette, which may be null. The display
    // colours stay as they were until RealizePalette is called.
    std::swap(selected_, palette);
    return palette;
}

void TCanvas::RealizePalette()
{
    displayColours_ = ColoursOfDisplay(displayBits_, selected_.get());
}

QRect TCanvas::DrawableRect() const
{
    const QPaintDevice* device = painter_.device();
    // The device rectangle is mapped back to painter coordinates. Under a rotation this gives a
    // bounding rectangle, which can be larger than the area actually reachable.
    QRect area = painter_.worldTransform().inverted().mapRect(QRect(0, 0, device->width(), device->height()));
    if (painter_.hasClipping())
        area &= painter_.clipBoundingRect().toAlignedRect();
    // In a paint event the toolkit limits drawing to the exposed part, in device pixels.
    if (const QPaintEngine* engine = painter_.paintEngine()) {
        const QRegion exposed = engine->systemClip();
        // An empty system clip means that no limit is set, not that nothing may be drawn.
        if (!exposed.isEmpty())
            area &= painter_.deviceTransform().inverted().mapRect(QRectF(exposed.boundingRect())).toAlignedRect();
    }
    return area;
}

void TCanvas::StretchDraw(const QRect& rect, TGraphic& graphic)
{
    graphic.Draw(*this, rect);
}

PaletteSelection::PaletteSelection(TCanvas& canvas, std::shared_ptr<const TPalette> palette)
    : canvas_(canvas), selected_(palette != nullptr)
{
    if (!selected_)
        return;
    previous_ = canvas_.SelectPalette(std::move(palette));
    canvas_.RealizePalette();
}

PaletteSelection::~PaletteSelection()
{
    // The flag is needed because a null previous_ is also a normal value to restore: it means
    // nothing was selected before.
    if (!selected_)
        return;
    canvas_.SelectPalette(std::move(previous_));
    canvas_.RealizePalette();
}

QRgb NearestColour(const std::vector<QRgb>& colours, QRgb c)
{
    QRgb best = colours.front();
    // Above any possible distance, which is at most 9 * 255 * 255 = 585225, so the first candidate
    // always replaces it. On a tie the earlier colour wins, and alpha is ignored.
    int bestDistance = 1 << 30;
    for (QRgb candidate : colours) {
        const int dr = qRed(candidate) - qRed(c);
        const int dg = qGreen(candidate) - qGreen(c);
        const int db = qBlue(candidate) - qBlue(c);
        // Weighted roughly as the eye weighs the channels.
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}
