// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <memory>
#include <vector>

class TGraphic;

// A logical palette: the colours a picture asks the display to show.
struct TPalette {
    std::vector<QRgb> colours;
};

// A drawing surface: a painter, the depth of the display behind it and the
// palette selected into it. On a display of 8 bits per pixel or fewer a pixel
// can only take one of the display's colours, which the realised palette adds to.
class TCanvas {
public:
    TCanvas(QPainter& painter, int displayBitsPerPixel);

    QPainter& Painter() const { return painter_; }
    int DisplayBitsPerPixel() const { return displayBits_; }
    // Halftone patterns are laid from here; drawing never moves it.
    QPoint BrushOrigin() const { return painter_.brushOrigin(); }

    // Selects a palette as a background palette and returns the one selected before.
    std::shared_ptr<const TPalette> SelectPalette(std::shared_ptr<const TPalette> palette);
    const std::shared_ptr<const TPalette>& Palette() const { return selected_; }
    // Gives the selected palette's colours to the display.
    void RealizePalette();
    // The colours a pixel can take; empty on a true-colour display, which shows them all.
    const std::vector<QRgb>& DisplayColours() const { return displayColours_; }

    // The part of the surface that drawing can reach, in painter coordinates:
    // within the device, the painter's clip and, in a paint event, the exposed part.
    QRect DrawableRect() const;

    void StretchDraw(const QRect& rect, TGraphic& graphic);

private:
    QPainter& painter_;
    int displayBits_;
    std::shared_ptr<const TPalette> selected_;
    std::vector<QRgb> displayColours_;
};

// Keeps a picture's palette selected and realised for one draw and puts the
// previous one back afterwards, also when the draw fails.
class PaletteSelection {
public:
    PaletteSelection(TCanvas& canvas, std::shared_ptr<const TPalette> palette);
    ~PaletteSelection();
    PaletteSelection(const PaletteSelection&) = delete;
    PaletteSelection& operator=(const PaletteSelection&) = delete;

private:
    TCanvas& canvas_;
    bool selected_;
    std::shared_ptr<const TPalette> previous_;
};

// The nearest colour to c among colours (which must not be empty).
QRgb NearestColour(const std::vector<QRgb>& colours, QRgb c);
