// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "LibjpegInternals.h"

#include <cstddef>
#include <span>
#include <vector>

// Serves the library the caller's bytes where they lie, never past their end,
// with an end of image once they run out. Release 6b, built without
// arithmetic coding, skips a DAC segment (arithmetic conditioning) unread,
// where libjpeg-turbo reads it and refuses a bad one: the source presents each
// DAC marker to the library as a comment's, which it skips alike.
class JpegSource {
public:
    // The bytes must outlive the source, which must not move once attached.
    explicit JpegSource(std::span<const std::byte> data);
    void AttachTo(j_decompress_ptr info);

private:
    static void Init(j_decompress_ptr info);
    static boolean Fill(j_decompress_ptr info);
    static void Skip(j_decompress_ptr info, long count);
    static void Term(j_decompress_ptr info);
    // Hands out the bytes from offset on, up to the next relabelled one.
    void ServeFrom(std::size_t offset);

    jpeg_source_mgr pub_{};
    const JOCTET* data_;
    std::size_t size_;
    // Offsets of the DAC markers' code bytes, in order.
    std::vector<std::size_t> relabelled_;
    // Offset just past the bytes handed out so far, and whether the end of image was.
    std::size_t served_ = 0;
    bool ended_ = false;
};
