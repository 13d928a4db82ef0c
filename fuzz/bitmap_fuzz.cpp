// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Feeds arbitrary bytes to the bitmap reader and draws what it accepts on a
// true-colour and on two palette displays.
#include "frame/core/Exceptions.h"
#include "frame/core/Stream.h"
#include "vistrel/graphics/Bitmap.h"
#include "vistrel/graphics/Canvas.h"

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TCustomMemoryStream stream({reinterpret_cast<const std::byte*>(data), size});
    TBitmap bitmap;
    try {
        bitmap.LoadFromStream(stream);
    } catch (const Exception&) {
        return 0;
    }
    // Averaging a huge picture only takes time; the reader's limits are what count here.
    if (std::int64_t(bitmap.Width()) * bitmap.Height() > (1 << 20))
        return 0;
    static QImage surface(64, 48, QImage::Format_RGB32);
    QPainter painter(&surface);
    for (int display : {32, 8, 1}) {
        TCanvas canvas(painter, display);
        canvas.StretchDraw({3, 2, 50, 40}, bitmap);
    }
    return 0;
}
