// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

struct jpeg_decompress_struct;

// libjpeg-turbo smooths a plane of half the rows and all the columns, where
// release 6b repeats its rows and smooths only planes of half the columns.
// Where the picture has such a plane, this puts release 6b's upsampling in
// place of the library's: called once the decompressor's modules are made,
// before any row is upsampled.
void UpsampleAsRelease6b(jpeg_decompress_struct* info);

// Whether release 6b's upsampler takes the picture's sampling at the output
// scale set: it gives each component the largest scaled block size that fits,
// where libjpeg-turbo takes only one that divides evenly, and refuses ratios
// that then are not whole (Y 3 x 2 with 1 x 1 chroma at half scale). Called
// once the output dimensions are calculated.
bool Release6bUpsamples(jpeg_decompress_struct* info);
