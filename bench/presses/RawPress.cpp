#include "RawPress.h"

#include "vistrel/graphics/StretchDraw.h"

#include <cstring>

#include <jpeglib.h>

RawPress::RawPress(std::span<const std::byte> jpeg, int areaWidth, int areaHeight)
    : jpeg_(jpeg), areaWidth_(areaWidth), areaHeight_(areaHeight),
      area_(std::size_t(areaWidth) * std::size_t(areaHeight))
{
}

void RawPress::Press()
{
    Decode();
    Stretch();
}

void RawPress::Decode()
{
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg_.data()), jpeg_.size());
    jpeg_read_header(&info, TRUE);
    // The picture's best-quality settings; fancy upsampling and block smoothing stay on by default.
    info.dct_method = JDCT_FLOAT;
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    width_ = int(info.output_width);
    height_ = int(info.output_height);
    const std::size_t stride = std::size_t(width_) * 3;
    // One spare word so that the last pixel reads as a whole word.
    pixels_.resize(stride * std::size_t(height_) + 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels_.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}

void RawPress::Stretch()
{
    const std::size_t stride = std::size_t(width_) * 3;
    columns_.resize(std::size_t(areaWidth_));
    for (int x = 0; x < areaWidth_; ++x)
        columns_[std::size_t(x)] = 3 * NearestSource(x, areaWidth_, width_);
    for (int y = 0; y < areaHeight_; ++y) {
        const std::uint8_t* row = pixels_.data() + stride * std::size_t(NearestSource(y, areaHeight_, height_));
        std::uint32_t* out = area_.data() + std::size_t(y) * std::size_t(areaWidth_);
        for (std::size_t x = 0; x < columns_.size(); ++x) {
            std::uint32_t word;
            std::memcpy(&word, row + columns_[x], sizeof word);
            out[x] = word | 0xFF000000u;
        }
    }
}

QImage RawPress::Area() const
{
    return QImage(reinterpret_cast<const uchar*>(area_.data()), areaWidth_, areaHeight_, areaWidth_ * 4,
                  QImage::Format_RGB32)
        .copy();
}
