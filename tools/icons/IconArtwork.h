// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <array>

// Draws the program icon, a window holding a landscape with a brush painting
// on it, tuned by hand for each size it is made in.
class IconArtwork {
public:
    static constexpr std::array<int, 5> Sizes{256, 48, 32, 24, 16};

    // A size x size ARGB32 image with straight alpha; size must be one of Sizes.
    static QImage Render(int size);
};
