// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

// A grid of colour indices that shapes are painted into; a shape is a test
// of whether a pixel lies inside it.
class IndexCanvas {
public:
    using Shape = std::function<bool(int x, int y)>;

    IndexCanvas(int width, int height, std::uint8_t ground);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint8_t At(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }

    void Plot(int x, int y, std::uint8_t colour);
    void Fill(const Shape& shape, std::uint8_t colour);
    // The pixels of the shape that touch a pixel outside it, side by side.
    void Outline(const Shape& shape, std::uint8_t colour);
    void FillOutlined(const Shape& shape, std::uint8_t fill, std::uint8_t outline);
    void Line(int x0, int y0, int x1, int y1, std::uint8_t colour);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

struct Point {
    int x;
    int y;
};

// Corners included.
IndexCanvas::Shape Box(int left, int top, int right, int bottom);
IndexCanvas::Shape Ellipse(int centreX, int centreY, int radiusX, int radiusY);
// Pixel centres inside the polygon by the even-odd rule.
IndexCanvas::Shape Polygon(std::initializer_list<Point> corners);
