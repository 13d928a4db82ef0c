// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "JPEGImage.h"

#include "Bitmap.h"
#include "JpegDecoder.h"
#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"
#include "frame/core/Stream.h"

#include <algorithm>
#include <string>

namespace {

// The largest stream copied, so that no stream size can ask for more.
constexpr std::int64_t maxEncodedBytes = std::int64_t(256) << 20;

TPixelFormat FormatOf(JpegOutput::Kind kind)
{
    switch (kind) {
    case JpegOutput::Indexed: return pf8bit;
    case JpegOutput::Cmyk: return pf32bit;
    case JpegOutput::BlueGreenRed: return pf24bit;
    }
    return pf24bit;
}

int ScaledSize(int size, TJPEGScale scale)
{
    const int denominator = 1 << scale;
    return (size + denominator - 1) / denominator;
}

JpegParameters ParametersOf(const TJPEGImage& jpeg)
{
    JpegParameters parameters;
    parameters.scaleDenominator = 1u << jpeg.Scale();
    parameters.blockSmoothing = jpeg.Smoothing();
    parameters.grayscaleOutput = jpeg.Grayscale();
    parameters.quantize = jpeg.PixelFormat() == jf8Bit;
    parameters.bestSpeed = jpeg.Performance() == jpBestSpeed;
    parameters.passPerScan = jpeg.ProgressiveDisplay();
    return parameters;
}

} // namespace

// The bytes of one JPEG stream and what its header says; shared by the copies of a picture.
struct TJPEGData {
    // Written once by the copy from the stream, so never cleared first.
    std::unique_ptr<std::byte[]> buffer;
    std::size_t size = 0;
    JpegHeader header;

    std::span<const std::byte> Bytes() const { return {buffer.get(), size}; }
};

TJPEGDefaults TJPEGDefaults::ForScreen(int bitsPerPixel)
{
    TJPEGDefaults defaults;
    defaults.PixelFormat = bitsPerPixel <= 8 ? jf8Bit : jf24Bit;
    return defaults;
}

TJPEGDefaults& JPEGDefaults()
{
    static TJPEGDefaults defaults;
    return defaults;
}

TJPEGImage::TJPEGImage()
{
    const TJPEGDefaults& defaults = JPEGDefaults();
    scale_ = defaults.Scale;
    pixelFormat_ = defaults.PixelFormat;
    performance_ = defaults.Performance;
    grayscale_ = defaults.Grayscale;
    smoothing_ = defaults.Smoothing;
    progressiveDisplay_ = defaults.ProgressiveDisplay;
}

TJPEGImage::~TJPEGImage() = default;

TJPEGState TJPEGImage::State() const
{
    if (!data_)
        return TJPEGState::Empty;
    return bitmap_ ? TJPEGState::Decoded : TJPEGState::Loaded;
}

int TJPEGImage::Width() const
{
    if (bitmap_)
        return bitmap_->Width();
    return data_ ? ScaledSize(data_->header.width, scale_) : 0;
}

int TJPEGImage::Height() const
{
    if (bitmap_)
        return bitmap_->Height();
    return data_ ? ScaledSize(data_->header.height, scale_) : 0;
}

bool TJPEGImage::Empty() const
{
    return bitmap_ ? bitmap_->Empty() : !data_;
}

std::span<const std::byte> TJPEGImage::EncodedData() const
{
    if (!data_)
        return {};
    return data_->Bytes();
}

void TJPEGImage::LoadFromStream(TStream& stream)
{
    const std::int64_t count = std::max<std::int64_t>(stream.Size() - stream.Position(), 0);
    bitmap_.reset();
    data_.reset();
    if (count > maxEncodedBytes)
        throw EOutOfResources(std::string(Messages::OutOfResources));
    auto data = std::make_shared<TJPEGData>();
    data->buffer = std::make_unique_for_overwrite<std::byte[]>(static_cast<std::size_t>(count));
    // Held from here on: a failure below leaves the copied bytes with no size read.
    data_ = data;
    const std::int64_t copied = stream.Read(data->buffer.get(), count);
    data->size = static_cast<std::size_t>(std::clamp<std::int64_t>(copied, 0, count));
    if (copied != count)
        throw EReadError(std::string(Messages::StreamReadError));
    if (count > 0)
        data->header = JpegDecoder(data->Bytes()).ReadHeader();
    Changed();
}

void TJPEGImage::Assign(const TJPEGImage& source)
{
    data_ = source.data_;
    bitmap_.reset();
    if (source.bitmap_) {
        bitmap_ = std::make_unique<TBitmap>();
        bitmap_->Assign(*source.bitmap_);
    }
    Changed();
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const
{
    return CopyOf(*this);
}

void TJPEGImage::Draw(TCanvas& canvas, const QRect& rect)
{
    TBitmap& bitmap = Bitmap();
    bitmap.SetTransparent(Transparent());
    bitmap.Draw(canvas, rect);
}

TBitmap& TJPEGImage::Bitmap()
{
    Decode();
    if (!bitmap_)
        bitmap_ = std::make_unique<TBitmap>();
    return *bitmap_;
}

void TJPEGImage::DropBitmap()
{
    bitmap_.reset();
    Changed();
}

void TJPEGImage::Decode()
{
    if (bitmap_ || !data_)
        return;
    // Attached first: a failure leaves it as it is, and the picture is not decoded again.
    bitmap_ = std::make_unique<TBitmap>();
    // Reported on either path: what the decode wrote is the picture from now on.
    try {
        DecodeInto(*bitmap_);
    } catch (...) {
        Changed();
        throw;
    }
    Changed();
}

void TJPEGImage::DecodeInto(TBitmap& bitmap) const
{
    JpegDecoder decoder(data_->Bytes());
    decoder.ReadHeader();
    JpegOutput output = decoder.Start(ParametersOf(*this));
    // Not whitened first: libjpeg writes every row unless it fails.
    bitmap.NewImage(FormatOf(output.kind), output.width, output.height, std::move(output.colourMap), false);
    // Rows lie bottom-up: the first row delivered, the top one, lies last.
    std::uint8_t* top = bitmap.ScanLine(0);
    try {
        decoder.ReadRows(top, -bitmap.RowBytes());
    } catch (const EJPEG&) {
        // The rows the first pass did not reach show white, as in a new bitmap.
        bitmap.WhitenRowsFrom(decoder.RowsRead());
        throw;
    }
    while (decoder.NextPass())
        decoder.ReadRows(top, -bitmap.RowBytes());
    decoder.Finish();
}
