// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "PlainJpegDecode.h"

#include <cstdio>

#include <jpeglib.h>

// Runs one full libjpeg decompression and leaves packed rows, without padding, in the caller's
// picture.
void PlainJpegDecode(std::span<const std::byte> jpeg, PlainPicture& into)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    jpeg_read_header(&info, TRUE);
    // Set between jpeg_read_header, which fills in defaults over earlier values, and
    // jpeg_start_decompress, which works out the output size from them.
    info.dct_method = JDCT_FLOAT;
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    into.width = int(info.output_width);
    into.height = int(info.output_height);
    const std::size_t stride = std::size_t(into.width) * 3;
    into.pixels.resize(stride * std::size_t(into.height) + 4);
    while (info.output_scanline < info.output_height) {
        // jpeg_read_scanlines advances output_scanline, so the row address is worked out afresh on
        // each pass.
        JSAMPROW row = into.pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}
