// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

// Included by LibjpegInternals.h: checks at compile time that the decoder sees
// the structures its hooks touch as the library in use was built with them.

#include <cstddef>
#include <iterator>

namespace libjpeg_layout {

// Sizes and member offsets, as tests/libjpeg/layout.c prints them when built
// the way the library's own modules are.
struct Layout {
    long turboVersion;
    int interface;
    std::size_t decompress, minScaledSize, inputController, upsampler, colourDeconverter;
    std::size_t component, componentScaledSize, componentDownsampledWidth, componentNeeded;
    std::size_t inputControllerSize, startInputPass;
    std::size_t upsamplerSize, upsamplerStartPass, upsamplerUpsample, needContextRows;
    std::size_t colorConvert;
    std::size_t master, marker, sawSof;
    // 0 for releases that read no lossless frames.
    std::size_t masterLossless;
};

// The releases the hooks were tested on (configure refuses any other).
constexpr Layout tested[] = {
    {2001005, 62, 632, 416, 576, 608, 616, 96, 36, 40, 48, 40, 16, 24, 0, 8, 16, 8, 544, 584, 28, 0},
    {2001002, 80, 656, 416, 600, 632, 640, 96, 36, 44, 52, 40, 16, 24, 0, 8, 16, 8, 568, 608, 28, 0},
    {2001005, 80, 656, 416, 600, 632, 640, 96, 36, 44, 52, 40, 16, 24, 0, 8, 16, 8, 568, 608, 28, 0},
    {3000004, 62, 632, 416, 576, 608, 616, 96, 36, 40, 48, 40, 16, 40, 0, 8, 32, 8, 544, 584, 28, 20},
    {3001004, 62, 632, 416, 576, 608, 616, 96, 36, 40, 48, 40, 16, 40, 0, 8, 32, 8, 544, 584, 28, 20},
    {3002000, 62, 632, 416, 576, 608, 616, 96, 36, 40, 48, 40, 16, 72, 0, 8, 64, 8, 544, 584, 28, 20},
};

// The place of a release in the list, or -1.
constexpr int Find(long turboVersion, int interface)
{
    for (std::size_t i = 0; i < std::size(tested); ++i)
        if (tested[i].turboVersion == turboVersion && tested[i].interface == interface)
            return int(i);
    return -1;
}

#ifdef LIBJPEG_TURBO_VERSION_NUMBER
constexpr int found = Find(LIBJPEG_TURBO_VERSION_NUMBER, JPEG_LIB_VERSION);
#else
constexpr int found = -1;
#endif
static_assert(found >= 0, "the decoder's hooks were not tested on this libjpeg release");
constexpr Layout inUse = tested[found >= 0 ? found : 0];

#if JPEG_LIB_VERSION >= 70
#define LIBJPEG_LAYOUT_SCALED(prefix) prefix##DCT_h_scaled_size
#else
#define LIBJPEG_LAYOUT_SCALED(prefix) prefix##DCT_scaled_size
#endif
static_assert(sizeof(jpeg_decompress_struct) == inUse.decompress);
static_assert(offsetof(jpeg_decompress_struct, LIBJPEG_LAYOUT_SCALED(min_)) == inUse.minScaledSize);
static_assert(offsetof(jpeg_decompress_struct, inputctl) == inUse.inputController);
static_assert(offsetof(jpeg_decompress_struct, upsample) == inUse.upsampler);
static_assert(offsetof(jpeg_decompress_struct, cconvert) == inUse.colourDeconverter);
static_assert(sizeof(jpeg_component_info) == inUse.component);
static_assert(offsetof(jpeg_component_info, LIBJPEG_LAYOUT_SCALED()) == inUse.componentScaledSize);
static_assert(offsetof(jpeg_component_info, downsampled_width) == inUse.componentDownsampledWidth);
static_assert(offsetof(jpeg_component_info, component_needed) == inUse.componentNeeded);
static_assert(sizeof(jpeg_input_controller) == inUse.inputControllerSize);
static_assert(offsetof(jpeg_input_controller, start_input_pass) == inUse.startInputPass);
static_assert(sizeof(jpeg_upsampler) == inUse.upsamplerSize);
static_assert(offsetof(jpeg_upsampler, start_pass) == inUse.upsamplerStartPass);
static_assert(offsetof(jpeg_upsampler, upsample) == inUse.upsamplerUpsample);
static_assert(offsetof(jpeg_upsampler, need_context_rows) == inUse.needContextRows);
static_assert(offsetof(jpeg_color_deconverter, color_convert) == inUse.colorConvert);
static_assert(offsetof(jpeg_decompress_struct, master) == inUse.master);
static_assert(offsetof(jpeg_decompress_struct, marker) == inUse.marker);
static_assert(offsetof(jpeg_marker_reader, saw_SOF) == inUse.sawSof);
#if LIBJPEG_TURBO_VERSION_NUMBER >= 3000000
static_assert(offsetof(jpeg_decomp_master, lossless) == inUse.masterLossless);
#endif
#undef LIBJPEG_LAYOUT_SCALED

} // namespace libjpeg_layout
