#include "DibImage.h"

#include "frame/Exceptions.h"
#include "frame/Messages.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The C allocator reports a refusal through errno, so the error can name the
// system's own code; memory freed by an earlier picture is reused. A spare
// word after the pixels lets a 3-byte pixel be read as one 4-byte word.
std::uint8_t* AllocatePixels(std::int64_t bytes, std::uint8_t fill)
{
    errno = 0;
    void* memory = std::malloc(static_cast<std::size_t>(bytes) + 4);
    if (!memory)
        RaiseAllocationError(errno);
    std::memset(memory, fill, static_cast<std::size_t>(bytes) + 4);
    return static_cast<std::uint8_t*>(memory);
}

} // namespace

void RaiseAllocationError(int systemError)
{
    if (systemError == 0)
        throw EInvalidGraphic(std::string(Messages::InvalidBitmap));
    const std::string text = std::strerror(systemError);
    if (systemError == ENOMEM)
        throw EOutOfResources(text);
    throw EOSError(Messages::Format(Messages::OSError, {systemError, text}));
}

bool DibImage::IsSupportedDepth(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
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
                                           std::uint8_t fill)
{
    // No system call is made for these, so there is no error code to report.
    if (width <= 0 || height <= 0 || !IsSupportedDepth(bitsPerPixel)
        || RowBytesFor(width, bitsPerPixel) * height > MaxBytes)
        RaiseAllocationError(0);
    std::shared_ptr<DibImage> image(new DibImage(width, height, bitsPerPixel, std::move(colourTable)));
    image->bits_ = AllocatePixels(image->ImageBytes(), fill);
    return image;
}

DibImage::DibImage(int width, int height, int bitsPerPixel, std::vector<QRgb> colourTable)
    : width_(width), height_(height), bitsPerPixel_(bitsPerPixel), rowBytes_(RowBytesFor(width, bitsPerPixel)),
      colourTable_(std::move(colourTable))
{
}

DibImage::~DibImage()
{
    std::free(bits_);
}

std::shared_ptr<DibImage> DibImage::Copy() const
{
    std::shared_ptr<DibImage> copy = Create(width_, height_, bitsPerPixel_, colourTable_, 0);
    std::memcpy(copy->bits_, bits_, static_cast<std::size_t>(ImageBytes()));
    return copy;
}
