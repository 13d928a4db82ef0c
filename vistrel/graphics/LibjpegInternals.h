// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

// libjpeg with its internal modules, for the decoder's two hooks into them:
// the input controller's start of the first scan and the upsampler.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>
// The library installs this header but keeps it out of its interface: the
// modules' layout and the order in which they are called may change with any
// release. Hence the checks below, and the decoder's check after
// jpeg_start_decompress that its start-of-scan hook ran. Unlike jpeglib.h it
// does not declare its functions as C ones itself.
extern "C" {
#include <jpegint.h>
}

#if JPEG_LIB_VERSION != 62
#error "the decoder needs libjpeg's interface of version 62 and its message numbering"
#endif
// The releases of libjpeg-turbo the hooks were tested on; for another one,
// run the graphics tests before widening the range.
#define TESTED_TURBO_FIRST 2001005
#define TESTED_TURBO_LAST 2001005
#if !defined(LIBJPEG_TURBO_VERSION_NUMBER) || LIBJPEG_TURBO_VERSION_NUMBER < TESTED_TURBO_FIRST \
    || LIBJPEG_TURBO_VERSION_NUMBER > TESTED_TURBO_LAST
#error "the decoder's hooks into libjpeg were tested on libjpeg-turbo 2.1.5 only"
#endif
