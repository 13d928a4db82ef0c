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
