// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>
#include <cstdint>

class DibImage;
class TCanvas;

// The source pixel that destination pixel d of n takes from s source pixels:
// the one under d's centre, so that dropped or repeated rows and columns are
// spread evenly over the picture.
constexpr int NearestSource(int d, int n, int s)
{
    return static_cast<int>((2 * std::int64_t(d) + 1) * s / (2 * std::int64_t(n)));
}

// Copies the whole image onto dest, scaled in x and y independently, replacing
// the pixels beneath. On a display of more than 8 bits per pixel, or one at
// least as deep as the image, each destination pixel takes the colour of one
// source pixel. Otherwise the source pixels under each destination pixel are
// averaged and dithered to the display's colours, with the pattern laid from
// the canvas's brush origin. With transparent set, pixels of the colour of the
// picture's bottom-left pixel leave what lies beneath.
// Raises EOutOfResources when there is no memory for the drawn pixels.
void StretchDib(TCanvas& canvas, const QRect& dest, const DibImage& image, bool transparent);
