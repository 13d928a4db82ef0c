// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QPainter>
#include <array>

// Draws the program icons, a window holding each program's picture, tuned by hand
// for each size it is made in: Vistrel's landscape with a brush painting on it,
// Quillon's ruled memo sheet with a pencil writing on it.
class IconArtwork {
public:
    enum class Program { Vistrel, Quillon };

    static constexpr std::array<int, 7> Sizes{256, 128, 64, 48, 32, 24, 16};

    // A size x size ARGB32 image with straight alpha; size must be one of Sizes.
    static QImage Render(Program program, int size);

    // Paints the artwork of the given size on a size x size device without clipping
    // or images, which a vector device such as an SVG file cannot hold.
    static void Paint(QPainter& painter, Program program, int size);
};
