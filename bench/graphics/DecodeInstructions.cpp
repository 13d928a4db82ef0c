// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Decodes the photograph a given number of times along one road, in functions
// that count-instructions.sh has callgrind count: instruction counts do not
// swing with the machine's load as timings do.
#include "Photograph.h"
#include "PlainJpegDecode.h"
#include "frame/core/Stream.h"
#include "vistrel/graphics/JPEGImage.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Loading and the first decode, as a press and the repaint after it do.
void DecodeThroughJPEGImage()
{
    TCustomMemoryStream stream(Photograph());
    TJPEGImage jpeg;
    jpeg.LoadFromStream(stream);
    jpeg.Bitmap();
}

[[gnu::noinline]] void CountedDecodesThroughJPEGImage(int count)
{
    for (int i = 0; i < count; ++i)
        DecodeThroughJPEGImage();
}

[[gnu::noinline]] void CountedPlainDecodes(PlainPicture& picture, int count)
{
    for (int i = 0; i < count; ++i)
        PlainJpegDecode(Photograph(), picture);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "picture") != 0 && std::strcmp(argv[1], "plain") != 0)) {
        std::fprintf(stderr, "usage: %s picture|plain COUNT\n", argv[0]);
        return 2;
    }
    const int count = std::atoi(argv[2]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // One decode of each road first, uncounted: the first-time set-up and the
    // plain road's buffer, which later decodes reuse.
    PlainPicture picture;
    PlainJpegDecode(Photograph(), picture);
    DecodeThroughJPEGImage();
    if (std::strcmp(argv[1], "picture") == 0)
        CountedDecodesThroughJPEGImage(count);
    else
        CountedPlainDecodes(picture, count);
    std::printf("%s: %d decodes of the photograph (%s)\n", argv[1], count, PhotographSource());
    return 0;
}
