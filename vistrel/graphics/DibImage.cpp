// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "DibImage.h"

#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The C allocator reports a refusal through errno, so the error can name the
// system's own code; memory freed by an earlier picture is reused. A spare
// word after the pixels lets a 3-byte pixel be read as one 4-byte word.
std::uint8_t* AllocatePixels(std::int64_t bytes)
{
    errno = 0;
    void* memory = std::malloc(static_cast<std::size_t>(bytes) + 4);
    if (!memory)
        RaiseAllocationError(errno);
    return static_cast<std::uint8_t*>(memory);
}

} // namespace

// The system's text comes from strerror, in the language of the process's
// locale, which the toolkit takes from the environment.
void RaiseAllocationError(int systemError)
{
    if (systemError == 0)
        throw EInvalidGraphic(std::string(Messages::InvalidBitmap));
    throw EOSError(Messages::Format(Messages::OSError, {systemError, std::strerror(systemError)}));
}

bool DibImage::IsSupportedDepth(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

std::int64_t DibImage::RowBytesFor(int width, int bitsPerPixel)
{
    return (std::int64_t(width) * bitsPerPixel + 31) / 32 * 4;
}

std::shared_ptr<DibImage> DibImage::Create(int width, int height, int bitsPerPixel, std::vector<QRgb> colourTable,
                                           std::optional<std::uint8_t> fill)
{
    // No system call is made for these, so there is no error code to report.
    if (width <= 0 || height <= 0 || !IsSupportedDepth(bitsPerPixel)
        || RowBytesFor(width, bitsPerPixel) * height > MaxBytes)
        RaiseAllocationError(0);
    std::shared_ptr<DibImage> image(new DibImage(width, height, bitsPerPixel, std::move(colourTable)));
    image->bits_ = AllocatePixels(image->ImageBytes());
    if (fill)
        std::memset(image->bits_, *fill, static_cast<std::size_t>(image->ImageBytes()) + 4);
    else
        image->ClearPadding();
    return image;
}

DibImage::DibImage(int width, int height, int bitsPerPixel, std::vector<QRgb> colourTable)
    : width_(width), height_(height), bitsPerPixel_(bitsPerPixel), rowBytes_(RowBytesFor(width, bitsPerPixel)),
      colourTable_(std::move(colourTable))
{
}

void DibImage::ClearPadding()
{
    const std::int64_t used = (std::int64_t(width_) * bitsPerPixel_ + 7) / 8;
    if (used < rowBytes_)
        for (int y = 0; y < height_; ++y)
            std::memset(bits_ + y * rowBytes_ + used, 0, static_cast<std::size_t>(rowBytes_ - used));
    std::memset(bits_ + ImageBytes(), 0, 4);
}

DibImage::~DibImage()
{
    std::free(bits_);
}

std::shared_ptr<DibImage> DibImage::Copy() const
{
    std::shared_ptr<DibImage> copy = Create(width_, height_, bitsPerPixel_, colourTable_, std::nullopt);
    std::memcpy(copy->bits_, bits_, static_cast<std::size_t>(ImageBytes()) + 4);
    return copy;
}
