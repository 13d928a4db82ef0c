// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <cstddef>
#include <optional>
#include <span>

// The images of an icon group are stored as an icon file holds them: large ones
// as PNG files, the others as 32-bit device-independent bitmaps (a header, the
// pixels bottom-up in BGRA with straight alpha, then a 1-bit AND mask).

// The width an icon image states in its header, read without decoding anything.
std::optional<int> IconImageWidth(std::span<const std::byte> image);

// A 32-bit icon bitmap as an image; nothing for any other kind of bitmap.
std::optional<QImage> ReadIconBitmap(std::span<const std::byte> bitmap);

// The images of a stored icon group up to the given width; bigger ones serve
// the desktop's file icon and are not worth decoding at start-up.
QIcon LoadIconGroup(const QString& name, int largestWidth);
