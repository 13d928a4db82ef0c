// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "PictureFile.h"

#include <array>
#include <csetjmp>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <span>
#include <utility>
#include <string_view>
#include <vector>

namespace {

// Checks a stored JPEG first as raw bytes and then by decoding it. The byte tests follow the file
// from its start marker through nine segments to the entropy data and the end marker, and the
// offsets in the single tests must agree with the segment table. A segment's body begins four
// bytes after its offset, behind a two-byte marker and a two-byte length. The last test runs
// libjpeg over the same bytes, with an error handler that jumps back instead of ending the
// process.
constexpr std::size_t kSize = 116652;
// The SOS segment at 609 takes 2 marker bytes and 12 more: 609 + 2 + 12 = 623.
constexpr std::size_t kEntropyAt = 623;
// The end marker is the last two bytes of the file.
constexpr std::size_t kEoiAt = 116650;

// A Huffman table as a DHT segment carries it: code counts per length, then symbols.
struct HuffmanTable {
    // Element i counts the codes that are i + 1 bits long, so the sum of all sixteen must equal
    // the number of symbols.
    std::array<std::uint8_t, 16> counts;
    std::vector<std::uint8_t> symbols;
};

// The example tables of T.81 Annex K, tables K.3 to K.6.
const HuffmanTable kLuminanceDc{
    {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
};
const HuffmanTable kChrominanceDc{
    {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
};
// The last count, 0x7D, is 125 codes of 16 bits; with the 37 shorter ones that makes 162 symbols.
const HuffmanTable kLuminanceAc{
    {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D},
    {
        0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07,
        0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xA1, 0x08, 0x23, 0x42, 0xB1, 0xC1, 0x15, 0x52, 0xD1, 0xF0,
        0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0A, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x25, 0x26, 0x27, 0x28,
        0x29, 0x2A, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49,
        0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69,
        0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89,
        0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,
        0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3, 0xC4, 0xC5,
        0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE1, 0xE2,
        0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8,
        0xF9, 0xFA,
    },
};
const HuffmanTable kChrominanceAc{
    {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
    {
        0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71,
        0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xA1, 0xB1, 0xC1, 0x09, 0x23, 0x33, 0x52, 0xF0,
        0x15, 0x62, 0x72, 0xD1, 0x0A, 0x16, 0x24, 0x34, 0xE1, 0x25, 0xF1, 0x17, 0x18, 0x19, 0x1A, 0x26,
        0x27, 0x28, 0x29, 0x2A, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48,
        0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68,
        0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87,
        0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA2, 0xA3, 0xA4, 0xA5,
        0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3,
        0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA,
        0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8,
        0xF9, 0xFA,
    },
};

// The JPEG photograph as stored: every segment where it belongs, then one scan.
class PhotoBytesTest : public testing::Test {
protected:
    PictureFile jpeg{"MyImage_2.jpg"};

    // Checks bytes from the given offset on and names the first that differs.
    void ExpectBytes(std::size_t offset, std::span<const std::uint8_t> expected, std::string_view what) const
    {
        // The fatal assertion stops at the first difference, so one shifted byte does not report
        // all the bytes behind it. It returns from this helper only, and the calling test goes on.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(jpeg.At(offset + i), expected[i]) << what << " byte " << i << " at " << offset + i;
        }
    }
};

TEST_F(PhotoBytesTest, StartsWithSoiAndEndsWithEoi)
{
    ASSERT_EQ(jpeg.Size(), kSize);
    EXPECT_EQ(jpeg.BigEndian(0, 2), 0xFFD8u);
    EXPECT_EQ(jpeg.BigEndian(kEoiAt, 2), 0xFFD9u);
}

TEST_F(PhotoBytesTest, SegmentsFollowEachOtherAtTheirOffsets)
{
    struct Segment {
        std::string_view name;
        std::size_t offset;
        std::uint16_t marker;
        std::uint16_t length;
    };
    // A segment's length counts its own two bytes but not the marker.
    constexpr std::array<Segment, 9> segments{{
        {"APP0", 2, 0xFFE0, 16},
        {"DQT 0", 20, 0xFFDB, 67},
        {"DQT 1", 89, 0xFFDB, 67},
        {"SOF0", 158, 0xFFC0, 17},
        {"DHT DC 0", 177, 0xFFC4, 31},
        {"DHT AC 0", 210, 0xFFC4, 181},
        {"DHT DC 1", 393, 0xFFC4, 31},
        {"DHT AC 1", 426, 0xFFC4, 181},
        {"SOS", 609, 0xFFDA, 12},
    }};
    std::size_t next = 2;
    for (const Segment& segment : segments) {
        EXPECT_EQ(segment.offset, next) << segment.name << " does not follow the segment before it";
        EXPECT_EQ(jpeg.BigEndian(segment.offset, 2), segment.marker) << segment.name;
        EXPECT_EQ(jpeg.BigEndian(segment.offset + 2, 2), segment.length) << segment.name;
        // Steps on by the length found in the file, not the expected one. For APP0 that is 2 + 2 +
        // 16 = 20, where DQT 0 must start.
        next = segment.offset + 2 + jpeg.BigEndian(segment.offset + 2, 2);
    }
    EXPECT_EQ(next, kEntropyAt);
}

TEST_F(PhotoBytesTest, App0IsJfif101WithSquarePixelsAndNoThumbnail)
{
    // After the identifier come version 1.01, unit 0 with density 1 by 1, which states an aspect
    // ratio and no resolution, and a thumbnail of 0 by 0.
    constexpr std::array<std::uint8_t, 14> body{'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    ExpectBytes(6, body, "APP0");
}

TEST_F(PhotoBytesTest, QuantisationTablesAreAllOnes)
{
    std::array<std::uint8_t, 64> ones;
    ones.fill(1);
    for (const auto& [offset, table] : std::array<std::pair<std::size_t, std::uint8_t>, 2>{{{20, 0}, {89, 1}}}) {
        // The high nibble is the precision, 0 for 8 bits, and the low nibble the table number, so
        // the whole byte equals the table number.
        EXPECT_EQ(jpeg.At(offset + 4), table) << "8-bit precision, table " << int(table);
        ExpectBytes(offset + 5, ones, "DQT entries");
    }
}

TEST_F(PhotoBytesTest, FrameIsBaseline400By300With420Sampling)
{
    // Height comes before width, high byte first: 300 is 1 * 256 + 44. In a sampling byte the high
    // nibble is horizontal and the low one vertical.
    constexpr std::array<std::uint8_t, 15> body{
        8, 300 >> 8, 300 & 0xFF, 400 >> 8, 400 & 0xFF, 3,
        1, 0x22, 0, // Y: 2 x 2, table 0
        2, 0x11, 1, // Cb: 1 x 1, table 1
        3, 0x11, 1, // Cr: 1 x 1, table 1
    };
    ExpectBytes(162, body, "SOF0");
}

TEST_F(PhotoBytesTest, HuffmanTablesAreTheAnnexKTables)
{
    struct Case {
        std::string_view name;
        std::size_t offset;
        std::uint8_t classAndId;
        const HuffmanTable& table;
    };
    // In classAndId the high nibble is 0 for DC and 1 for AC, and the low nibble is the table
    // number that the scan header refers to.
    const std::array<Case, 4> cases{{
        {"luminance DC", 177, 0x00, kLuminanceDc},
        {"luminance AC", 210, 0x10, kLuminanceAc},
        {"chrominance DC", 393, 0x01, kChrominanceDc},
        {"chrominance AC", 426, 0x11, kChrominanceAc},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jpeg.At(c.offset + 4), c.classAndId);
        ExpectBytes(c.offset + 5, c.table.counts, "code counts");
        // 21 bytes precede the symbols: marker 2, length 2, class and number 1, counts 16.
        ExpectBytes(c.offset + 21, c.table.symbols, "symbols");
        // The length covers itself, the class byte and the counts, 19 bytes, plus the symbols: 31
        // for the DC tables and 181 for the AC ones.
        EXPECT_EQ(jpeg.BigEndian(c.offset + 2, 2), 19 + c.table.symbols.size()) << "nothing after the symbols";
    }
}

TEST_F(PhotoBytesTest, ScanCoversAllComponentsInOnePass)
{
    // The last three bytes select coefficients 0 to 63 without successive approximation, as a
    // baseline scan must.
    constexpr std::array<std::uint8_t, 10> body{
        3,
        1, 0x00, // Y: DC 0, AC 0
        2, 0x11, // Cb: DC 1, AC 1
        3, 0x11, // Cr: DC 1, AC 1
        0, 63, 0x00,
    };
    ExpectBytes(613, body, "SOS");
}

TEST_F(PhotoBytesTest, EntropyDataHasNoMarkersAndItsStuffedZeros)
{
    std::size_t stuffed = 0;
    // Stops before the end marker, which would otherwise count as a marker inside the data.
    for (std::size_t at = kEntropyAt; at < kEoiAt; ++at) {
        if (jpeg.At(at) != 0xFF)
            continue;
        // A restart marker, DRI or any other marker would show as FF and a non-zero byte.
        ASSERT_EQ(jpeg.At(at + 1), 0x00) << "marker FF " << std::hex << int(jpeg.At(at + 1)) << std::dec << " at " << at;
        ++stuffed;
        // Steps over the stuffed zero as well, on top of the loop's own step.
        ++at;
    }
    EXPECT_EQ(stuffed, 432u);
}

// base must stay the first member: libjpeg hands back a pointer to it, and JumpOnError casts that
// to the whole struct.
struct DecodeErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return. The jump lands in Decode, so it is valid only
// while Decode is running.
void JumpOnError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<DecodeErrors*>(cinfo->err)->jump, 1);
}

// The libjpeg calls, through pointers only: the jump skips destructors.
bool Decode(jpeg_decompress_struct* cinfo, DecodeErrors* errors, const std::vector<std::uint8_t>* bytes,
            std::vector<JSAMPLE>* row)
{
    // Set before the first libjpeg call, so an error in any of the calls below comes back here as
    // a non-zero value.
    if (setjmp(errors->jump))
        return false;
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, bytes->data(), static_cast<unsigned long>(bytes->size()));
    jpeg_read_header(cinfo, TRUE);
    jpeg_start_decompress(cinfo);
    // The output size is known only after jpeg_start_decompress; here it is 400 * 3 = 1200
    // samples.
    row->resize(std::size_t(cinfo->output_width) * cinfo->output_components);
    // jpeg_read_scanlines advances output_scanline, which ends the loop. The same row buffer is
    // overwritten each time.
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW rows[] = {row->data()};
        jpeg_read_scanlines(cinfo, rows, 1);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

TEST_F(PhotoBytesTest, DecodesCleanlyTo400By300Rgb)
{
    jpeg_decompress_struct cinfo{};
    DecodeErrors errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    // Must follow jpeg_std_error, which fills in the default handler that exits the process.
    errors.base.error_exit = JumpOnError;
    std::vector<JSAMPLE> row;
    const bool decoded = Decode(&cinfo, &errors, &jpeg.Bytes(), &row);
    const int code = errors.base.msg_code;
    const long warnings = errors.base.num_warnings;
    const JDIMENSION width = cinfo.output_width;
    const JDIMENSION height = cinfo.output_height;
    const JDIMENSION rows = cinfo.output_scanline;
    const int components = cinfo.output_components;
    const bool progressive = cinfo.progressive_mode;
    // Runs after a failed decode too, and before the assertions, because a failed ASSERT_TRUE
    // returns and would leave libjpeg's memory allocated.
    jpeg_destroy_decompress(&cinfo);

    ASSERT_TRUE(decoded) << "libjpeg error " << code;
    // libjpeg carries on after damaged data and merely counts a warning, so a finished decode
    // alone is not enough.
    EXPECT_EQ(warnings, 0) << "last message " << code;
    EXPECT_EQ(width, 400u);
    EXPECT_EQ(height, 300u);
    EXPECT_EQ(rows, 300u);
    EXPECT_EQ(components, 3);
    EXPECT_FALSE(progressive);
}

} // namespace
