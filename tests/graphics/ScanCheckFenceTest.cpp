// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// The decoder checks each scan's Huffman tables from a hook on the start of
// the first scan. This program wraps two library calls at link time so that a
// test can put the library's own start back before decoding, as a release
// that no longer called the hook would behave.
#include "Fixtures.h"
#include "frame/core/Messages.h"
#include "vistrel/graphics/JPEGImage.h"
#include "vistrel/graphics/JpegMessages.h"
#include "vistrel/graphics/LibjpegInternals.h"

#include <gtest/gtest.h>

extern "C" {
void __real_jpeg_CreateDecompress(j_decompress_ptr info, int version, size_t size);
boolean __real_jpeg_start_decompress(j_decompress_ptr info);
void __wrap_jpeg_CreateDecompress(j_decompress_ptr info, int version, size_t size);
boolean __wrap_jpeg_start_decompress(j_decompress_ptr info);
}

namespace {

void (*libraryStart)(j_decompress_ptr) = nullptr;
bool bypassed = false;

} // namespace

void __wrap_jpeg_CreateDecompress(j_decompress_ptr info, int version, size_t size)
{
    __real_jpeg_CreateDecompress(info, version, size);
    libraryStart = info->inputctl->start_input_pass;
}

boolean __wrap_jpeg_start_decompress(j_decompress_ptr info)
{
    if (bypassed)
        info->inputctl->start_input_pass = libraryStart;
    return __real_jpeg_start_decompress(info);
}

namespace {

// The stream's first scan decodes with Huffman tables it never defines.
Bytes UndefinedHuffmanTable()
{
    Bytes bytes = MakeJpeg({});
    bytes[*FindMarker(bytes, 0xDA) + 6] = std::byte(0x22);
    return bytes;
}

std::string FirstDrawError(const Bytes& bytes)
{
    TJPEGImage jpeg;
    jpeg.LoadFromStream(*StreamOf(bytes));
    try {
        DrawOnto(jpeg, {16, 16}, {0, 0, 16, 16}, 32);
    } catch (const EJPEG& e) {
        return e.Message();
    }
    return "decoded";
}

class ScanCheckFence : public testing::Test {
protected:
    ~ScanCheckFence() override { bypassed = false; }
};

TEST_F(ScanCheckFence, WithTheHookInPlaceAnUndefinedTableRaisesCode50)
{
    EXPECT_EQ(FirstDrawError(UndefinedHuffmanTable()), Messages::Format(Messages::JpegError, {int(Release6b::JERR_NO_HUFF_TABLE)}));
    EXPECT_EQ(FirstDrawError(MakeJpeg({})), "decoded");
}

TEST_F(ScanCheckFence, ALibraryThatSkipsTheHookMakesEveryDecodeRaiseInsteadOfDecodingUnchecked)
{
    bypassed = true;
    const std::string refused = Messages::Format(Messages::JpegError, {int(Release6b::JERR_NOTIMPL)});
    EXPECT_EQ(FirstDrawError(UndefinedHuffmanTable()), refused);
    EXPECT_EQ(FirstDrawError(MakeJpeg({})), refused);
}

} // namespace
