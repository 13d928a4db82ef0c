// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "Graphic.h"
#include "JpegError.h"

#include <cstddef>
#include <memory>
#include <span>

class TBitmap;
struct TJPEGData;

enum TJPEGScale { jsFullSize, jsHalf, jsQuarter, jsEighth };
enum TJPEGPixelFormat { jf24Bit, jf8Bit };
enum TJPEGPerformance { jpBestQuality, jpBestSpeed };

// The settings every new JPEG picture starts with.
struct TJPEGDefaults {
    TJPEGScale Scale = jsFullSize;
    TJPEGPixelFormat PixelFormat = jf24Bit;
    TJPEGPerformance Performance = jpBestQuality;
    bool Grayscale = false;
    bool Smoothing = true;
    bool ProgressiveDisplay = false;

    // A screen of 8 bits per pixel or fewer gets colour-mapped pictures.
    static TJPEGDefaults ForScreen(int bitsPerPixel);
};

// The defaults new pictures take, which the program sets from its screen at
// start-up, once the screen is known.
TJPEGDefaults& JPEGDefaults();

enum class TJPEGState { Empty, Loaded, Decoded };

// A JPEG picture: its settings, its encoded data and, from its first draw on,
// its decoded bitmap, kept for later draws.
class TJPEGImage : public TGraphic {
public:
    TJPEGImage();
    ~TJPEGImage() override;
    const char* ClassName() const override { return "TJPEGImage"; }

    TJPEGState State() const;
    // The decoded bitmap's size once there is one, else the header's, scaled.
    int Width() const override;
    int Height() const override;
    // Without encoded data, or decoded into an empty bitmap by a failure.
    bool Empty() const override;
    std::span<const std::byte> EncodedData() const;

    // Copies the bytes from the stream's position to its end and reads the
    // header; decodes nothing and keeps no hold on the stream.
    void LoadFromStream(TStream& stream) override;
    // Shares the source's encoded data and copies its decoded bitmap, if any;
    // the settings stay as they were.
    void Assign(const TJPEGImage& source);
    std::unique_ptr<TGraphic> Clone() const override;
    // Decodes on the first call, then draws the decoded bitmap.
    void Draw(TCanvas& canvas, const QRect& rect) override;
    // The decoded bitmap, decoding first where needed.
    TBitmap& Bitmap();

    // Changing any of these but ProgressiveDisplay drops the decoded bitmap.
    TJPEGScale Scale() const { return scale_; }
    void SetScale(TJPEGScale scale) { ChangeSetting(scale_, scale); }
    TJPEGPixelFormat PixelFormat() const { return pixelFormat_; }
    void SetPixelFormat(TJPEGPixelFormat format) { ChangeSetting(pixelFormat_, format); }
    TJPEGPerformance Performance() const { return performance_; }
    void SetPerformance(TJPEGPerformance performance) { ChangeSetting(performance_, performance); }
    bool Grayscale() const { return grayscale_; }
    void SetGrayscale(bool grayscale) { ChangeSetting(grayscale_, grayscale); }
    bool Smoothing() const { return smoothing_; }
    void SetSmoothing(bool smoothing) { ChangeSetting(smoothing_, smoothing); }
    bool ProgressiveDisplay() const { return progressiveDisplay_; }
    void SetProgressiveDisplay(bool progressive) { progressiveDisplay_ = progressive; }

private:
    template <class T>
    void ChangeSetting(T& setting, T value)
    {
        if (setting == value)
            return;
        setting = value;
        DropBitmap();
    }
    void DropBitmap();
    void Decode();
    void DecodeInto(TBitmap& bitmap) const;

    TJPEGScale scale_;
    TJPEGPixelFormat pixelFormat_;
    TJPEGPerformance performance_;
    bool grayscale_;
    bool smoothing_;
    bool progressiveDisplay_;
    std::shared_ptr<const TJPEGData> data_;
    std::unique_ptr<TBitmap> bitmap_;
};
