// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Feeds arbitrary bytes to the JPEG picture: load, then the first draw, which
// decodes. The first byte picks the decoding settings; with its top bit set the
// picture goes the program's own way instead, handed to a picture holder whose
// copy, with the default settings, is drawn.
#include "frame/core/Exceptions.h"
#include "frame/core/Stream.h"
#include "vistrel/graphics/Canvas.h"
#include "vistrel/graphics/JPEGImage.h"
#include "vistrel/graphics/Picture.h"

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t settings = data[0];
    TCustomMemoryStream stream({reinterpret_cast<const std::byte*>(data + 1), size - 1});
    TJPEGImage jpeg;
    jpeg.SetScale(static_cast<TJPEGScale>(settings & 3));
    jpeg.SetPixelFormat(settings & 4 ? jf8Bit : jf24Bit);
    jpeg.SetGrayscale(settings & 8);
    jpeg.SetPerformance(settings & 16 ? jpBestSpeed : jpBestQuality);
    jpeg.SetProgressiveDisplay(settings & 32);
    jpeg.SetSmoothing(settings & 64);
    try {
        jpeg.LoadFromStream(stream);
    } catch (const Exception&) {
        return 0;
    }
    TPicture picture;
    TGraphic* drawn = &jpeg;
    if (settings & 128) {
        picture.Assign(&jpeg);
        drawn = picture.Graphic();
    }
    static QImage surface(64, 48, QImage::Format_RGB32);
    QPainter painter(&surface);
    TCanvas canvas(painter, 32);
    try {
        canvas.StretchDraw({3, 2, 50, 40}, *drawn);
    } catch (const Exception&) {
    }
    // A failed decode is not tried again: this draw must raise nothing.
    canvas.StretchDraw({3, 2, 50, 40}, *drawn);
    return 0;
}
