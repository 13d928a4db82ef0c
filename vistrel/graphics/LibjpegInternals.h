// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

// libjpeg with its internal modules, for the decoder's two hooks into them:
// the input controller's start of the first scan and the upsampler.
#include <cstddef>
#include <cstdio>

#include <jconfig.h>
// From 3.0 on, jpegint.h declares some module members only under the library's
// internal options: without them the modules look shorter than the library
// makes them.
#if LIBJPEG_TURBO_VERSION_NUMBER >= 3000000
#define JPEG_INTERNAL_OPTIONS
#endif
#include <jpeglib.h>
#include <jerror.h>
// The library installs this header but keeps it out of its interface: the
// modules' layout and the order in which they are called may change with any
// release. Hence configure's list of tested releases, the layout checks in
// LibjpegLayout.h, and the decoder's check after jpeg_start_decompress that its
// start-of-scan hook ran. Unlike jpeglib.h it does not declare its functions as
// C ones itself.
extern "C" {
#include <jpegint.h>
}

// The jpeg8 interface (version 80) scales across and down apart; the library
// still gives both directions one size.
inline int ScaledSize(const jpeg_component_info& component)
{
#if JPEG_LIB_VERSION >= 70
    return component.DCT_h_scaled_size;
#else
    return component.DCT_scaled_size;
#endif
}

inline int MinScaledSize(j_decompress_ptr info)
{
#if JPEG_LIB_VERSION >= 70
    return info->min_DCT_h_scaled_size;
#else
    return info->min_DCT_scaled_size;
#endif
}

#include "LibjpegLayout.h"
