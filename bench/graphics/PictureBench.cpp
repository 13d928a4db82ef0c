// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "Photograph.h"
#include "PlainJpegDecode.h"
#include "frame/core/Stream.h"
#include "vistrel/graphics/Bitmap.h"
#include "vistrel/graphics/Canvas.h"
#include "vistrel/graphics/Image.h"
#include "vistrel/graphics/JPEGImage.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <vector>

namespace {

// Builds the stream and the picture anew in each iteration, so the time covers loading and set-up
// as well as the decode.
void DecodeThroughJPEGImage(benchmark::State& state)
{
    // Fetched before the loop, so that reading or making the photograph is not timed.
    const Bytes& bytes = Photograph();
    for (auto _ : state) {
        TCustomMemoryStream stream(bytes);
        TJPEGImage jpeg;
        jpeg.LoadFromStream(stream);
        // DoNotOptimize makes the scan line count as used, so the compiler cannot drop the work
        // that leads to it.
        benchmark::DoNotOptimize(jpeg.Bitmap().ScanLine(0));
    }
}
BENCHMARK(DecodeThroughJPEGImage)->Unit(benchmark::kMicrosecond);

// The same parameters through libjpeg directly, rows straight into one buffer.
void DecodePlainLibjpeg(benchmark::State& state)
{
    const Bytes& bytes = Photograph();
    // Kept outside the loop: the first iteration sizes the buffer and the later ones reuse it.
    PlainPicture picture;
    for (auto _ : state) {
        PlainJpegDecode(bytes, picture);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK(DecodePlainLibjpeg)->Unit(benchmark::kMicrosecond);

void DecodeWithQt(benchmark::State& state)
{
    const Bytes& bytes = Photograph();
    // fromRawData wraps the bytes without copying them, which holds because Photograph() returns a
    // static that outlives this function.
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    for (auto _ : state) {
        const QImage image = QImage::fromData(data, "JPG");
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(DecodeWithQt)->Unit(benchmark::kMicrosecond);

// One repaint's work: the decoded 400 x 300 picture into the 138 x 110 area.
void Stretch400x300To138x110(benchmark::State& state)
{
    TCustomMemoryStream stream(Photograph());
    TJPEGImage jpeg;
    jpeg.LoadFromStream(stream);
    // Asked for before the loop, so that the timed part is the stretch alone.
    TBitmap& decoded = jpeg.Bitmap();
    QImage area(138, 110, QImage::Format_RGB32);
    // Declared after the image it paints on, so it is destroyed first, as QPainter requires of its
    // device.
    QPainter painter(&area);
    TCanvas canvas(painter, 32);
    for (auto _ : state) {
        canvas.StretchDraw({0, 0, 138, 110}, decoded);
        // Nothing reads the area afterwards; this makes the compiler treat the painted pixels as
        // seen.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Stretch400x300To138x110)->Unit(benchmark::kMicrosecond);

// A picture area of 4000 x 3000 showing the decoded photograph, on the screen.
struct LargeArea {
    LargeArea()
    {
        TCustomMemoryStream stream(Photograph());
        TJPEGImage jpeg;
        jpeg.LoadFromStream(stream);
        image.resize(4000, 3000);
        image.SetStretch(true);
        image.Picture().Assign(&jpeg);
        image.show();
        // Handles the events that show() queued, so that they fall into the set-up and not into
        // the first timed repaint.
        QCoreApplication::processEvents();
    }
    TImage image{nullptr};
};

// One repaint of a 20 x 20 part of the large area, as when a small window over it goes away.
void RepaintSmallExposureOfLargeArea(benchmark::State& state)
{
    // Loading, assigning and showing happen here, ahead of the timed loop. repaint() then paints
    // at once, where update() would only queue a paint outside the measurement.
    LargeArea large;
    for (auto _ : state)
        large.image.repaint(QRect(1000, 1000, 20, 20));
}
BENCHMARK(RepaintSmallExposureOfLargeArea)->Unit(benchmark::kMicrosecond);

void RepaintWholeLargeArea(benchmark::State& state)
{
    LargeArea large;
    for (auto _ : state)
        large.image.repaint();
}
BENCHMARK(RepaintWholeLargeArea)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to precede the QApplication, which picks its platform when it is constructed. A platform
    // already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Also loads the photograph before the first benchmark runs, and names its source, since
    // figures from different pictures do not compare.
    std::printf("photograph: %zu bytes (%s); instruction counts: bench/graphics/count-instructions.sh\n",
                Photograph().size(), PhotographSource());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
