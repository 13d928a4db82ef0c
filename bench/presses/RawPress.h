// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "PlainJpegDecode.h"

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The least a press has to do, straight through libjpeg: decode the photograph
// with the picture's settings into one buffer, then pick the nearest source
// pixel for each pixel of the picture area. The buffers are kept between presses.
class RawPress {
public:
    RawPress(std::span<const std::byte> jpeg, int areaWidth, int areaHeight);

    void Press();
    // The picture area as the last press left it.
    QImage Area() const;

private:
    void Stretch();

    std::span<const std::byte> jpeg_;
    PlainPicture picture_;
    int areaWidth_;
    int areaHeight_;
    std::vector<int> columns_;
    std::vector<std::uint32_t> area_;
};
