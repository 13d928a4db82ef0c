// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "IndexCanvas.h"

#include <cstdlib>

// Rasterises shapes and lines into a row-major array of colour indices. Fill asks a shape about
// each pixel of the canvas, Outline wraps the shape in a narrower test and passes that to Fill,
// and both they and Line write through Plot, which drops coordinates off the canvas. Box, Ellipse
// and Polygon build such tests as closures that own their data.
IndexCanvas::IndexCanvas(int width, int height, std::uint8_t ground)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, ground)
{
}

void IndexCanvas::Plot(int x, int y, std::uint8_t colour)
{
    if (x >= 0 && x < width_ && y >= 0 && y < height_)
        pixels_[std::size_t(y) * width_ + x] = colour;
}

void IndexCanvas::Fill(const Shape& shape, std::uint8_t colour)
{
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (shape(x, y))
                Plot(x, y, colour);
        }
    }
}

void IndexCanvas::Outline(const Shape& shape, std::uint8_t colour)
{
    // Neighbours are tested even beyond the canvas, so a shape cut off by the canvas edge gets no
    // outline along the cut. Capturing by reference works because Fill has finished with the test
    // when it returns.
    Fill([&shape](int x, int y) {
        return shape(x, y) && !(shape(x - 1, y) && shape(x + 1, y) && shape(x, y - 1) && shape(x, y + 1));
    }, colour);
}

void IndexCanvas::FillOutlined(const Shape& shape, std::uint8_t fill, std::uint8_t outline)
{
    // Outline pixels belong to the shape itself, so filling second would erase them.
    Fill(shape, fill);
    Outline(shape, outline);
}

// Bresenham's algorithm with both ends drawn: (0,0) to (3,1) plots (0,0), (1,0), (2,1), (3,1).
void IndexCanvas::Line(int x0, int y0, int x1, int y1, std::uint8_t colour)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        Plot(x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            return;
        // Both tests must use the error from before either step; when both pass, the move is
        // diagonal.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

IndexCanvas::Shape Box(int left, int top, int right, int bottom)
{
    return [=](int x, int y) { return x >= left && x <= right && y >= top && y <= bottom; };
}

IndexCanvas::Shape Ellipse(int centreX, int centreY, int radiusX, int radiusY)
{
    // The ellipse equation is multiplied out to avoid division, in 64 bits because the products
    // grow large.
    const long long rx2 = 1LL * radiusX * radiusX;
    const long long ry2 = 1LL * radiusY * radiusY;
    return [=](int x, int y) {
        const long long dx = x - centreX;
        const long long dy = y - centreY;
        return dx * dx * ry2 + dy * dy * rx2 <= rx2 * ry2;
    };
}

IndexCanvas::Shape Polygon(std::initializer_list<Point> corners)
{
    return [points = std::vector<Point>(corners)](int x, int y) {
        // Doubled coordinates put the pixel centre on the integer grid.
        const long long px = 2LL * x + 1;
        const long long py = 2LL * y + 1;
        bool inside = false;
        // j trails i by one corner and starts at the last, which closes the polygon.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const long long xi = 2LL * points[i].x, yi = 2LL * points[i].y;
            const long long xj = 2LL * points[j].x, yj = 2LL * points[j].y;
            // py is odd and yi and yj are even, so a centre never ties with a corner, and
            // horizontal edges are skipped before yj - yi is used.
            if ((yi > py) == (yj > py))
                continue;
            // Crossing to the right of the centre: (px - xi) < (py - yi) * (xj - xi) / (yj - yi).
            const long long lhs = (px - xi) * (yj - yi);
            const long long rhs = (py - yi) * (xj - xi);
            // Multiplying by a negative yj - yi turns the comparison round.
            if (yj > yi ? lhs < rhs : lhs > rhs)
                inside = !inside;
        }
        return inside;
    };
}
