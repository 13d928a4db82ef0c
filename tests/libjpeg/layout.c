/* SPDX-FileCopyrightText: 2026 The Vistrel developers
 *
 * SPDX-License-Identifier: MIT
 */

/* Prints the layout of the libjpeg structures the decoder's hooks touch, as the
 * library itself sees them: compiled with JPEG_INTERNALS, as its own modules are,
 * against one release's headers. Its output is what vistrel/graphics/LibjpegLayout.h
 * records for that release. */
#define JPEG_INTERNALS
#include <stddef.h>
#include <stdio.h>

#include <jpeglib.h>

#if JPEG_LIB_VERSION >= 70
#define SCALED_SIZE DCT_h_scaled_size
#define MIN_SCALED_SIZE min_DCT_h_scaled_size
#else
#define SCALED_SIZE DCT_scaled_size
#define MIN_SCALED_SIZE min_DCT_scaled_size
#endif
/* Only 3.0 and later read lossless frames. */
#if LIBJPEG_TURBO_VERSION_NUMBER >= 3000000
#define LOSSLESS offsetof(struct jpeg_decomp_master, lossless)
#else
#define LOSSLESS (size_t)0
#endif

int main(void)
{
    printf("{%d, %d, %zu, %zu, %zu, %zu, %zu, %zu, %zu, %zu, %zu, %zu, %zu, %zu, %zu, %zu, %zu, %zu, %zu, %zu, %zu, %zu}",
           LIBJPEG_TURBO_VERSION_NUMBER, JPEG_LIB_VERSION, sizeof(struct jpeg_decompress_struct),
           offsetof(struct jpeg_decompress_struct, MIN_SCALED_SIZE),
           offsetof(struct jpeg_decompress_struct, inputctl), offsetof(struct jpeg_decompress_struct, upsample),
           offsetof(struct jpeg_decompress_struct, cconvert), sizeof(jpeg_component_info),
           offsetof(jpeg_component_info, SCALED_SIZE), offsetof(jpeg_component_info, downsampled_width),
           offsetof(jpeg_component_info, component_needed), sizeof(struct jpeg_input_controller),
           offsetof(struct jpeg_input_controller, start_input_pass), sizeof(struct jpeg_upsampler),
           offsetof(struct jpeg_upsampler, start_pass), offsetof(struct jpeg_upsampler, upsample),
           offsetof(struct jpeg_upsampler, need_context_rows), offsetof(struct jpeg_color_deconverter, color_convert),
           offsetof(struct jpeg_decompress_struct, master), offsetof(struct jpeg_decompress_struct, marker),
           offsetof(struct jpeg_marker_reader, saw_SOF), LOSSLESS);
    printf("\n");
    return 0;
}
