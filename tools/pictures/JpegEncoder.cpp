// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "JpegEncoder.h"

#include <array>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>
#include <string>

namespace {

// Every step 1: the coefficients are kept as the DCT gives them.
constexpr std::array<unsigned int, DCTSIZE2> kAllOnes = [] {
    std::array<unsigned int, DCTSIZE2> steps{};
    steps.fill(1);
    return steps;
}();

// base must stay the first member: libjpeg holds a pointer to it, which JumpOnError casts back to
// the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// An error_exit handler must not return to libjpeg, and the default one ends the process; this one
// resumes at the setjmp in Compress.
void JumpOnError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// The libjpeg calls, through pointers only: the jump skips destructors.
bool Compress(jpeg_compress_struct* cinfo, ErrorManager* errors, const RgbImage* image,
              unsigned char** out, unsigned long* outSize)
{
    // Set before the first libjpeg call, so that an error in any of them has somewhere to land.
    if (setjmp(errors->jump))
        return false;
    jpeg_create_compress(cinfo);
    // With *out null, libjpeg allocates the buffer itself and the caller has to free it.
    jpeg_mem_dest(cinfo, out, outSize);
    cinfo->image_width = JDIMENSION(image->width);
    cinfo->image_height = JDIMENSION(image->height);
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    // Reads in_color_space, so that must be set first, and resets the other parameters, so the
    // settings below must follow it.
    jpeg_set_defaults(cinfo);
    // Scale 100 leaves the steps at 1; tables 0 and 1 are the ones the defaults assign to
    // luminance and chrominance.
    jpeg_add_quant_table(cinfo, 0, kAllOnes.data(), 100, TRUE);
    jpeg_add_quant_table(cinfo, 1, kAllOnes.data(), 100, TRUE);
    cinfo->optimize_coding = FALSE;
    cinfo->restart_interval = 0;
    cinfo->write_JFIF_header = TRUE;
    cinfo->write_Adobe_marker = FALSE;
    jpeg_start_compress(cinfo, TRUE);
    const std::size_t stride = std::size_t(image->width) * 3;
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (cinfo->next_scanline < cinfo->image_height) {
        // libjpeg's row type is not const, but the compressor only reads it.
        JSAMPROW row = const_cast<JSAMPLE*>(image->pixels.data() + cinfo->next_scanline * stride);
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

} // namespace

std::vector<std::uint8_t> EncodeJpeg(const RgbImage& image)
{
    jpeg_compress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    // Set after jpeg_std_error, which fills in all the handlers and would overwrite it.
    errors.base.error_exit = JumpOnError;
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    const bool ok = Compress(&cinfo, &errors, &image, &out, &outSize);
    std::array<char, JMSG_LENGTH_MAX> message{};
    if (!ok)
        errors.base.format_message(reinterpret_cast<j_common_ptr>(&cinfo), message.data());
    jpeg_destroy_compress(&cinfo);
    std::vector<std::uint8_t> stream;
    if (ok)
        stream.assign(out, out + outSize);
    std::free(out);
    // Thrown only now, so that the libjpeg object and the buffer are released on failure too.
    if (!ok)
        throw std::runtime_error(std::string("libjpeg: ") + message.data());
    return stream;
}
