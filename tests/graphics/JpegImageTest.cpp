// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "AddressSpaceLimit.h"
#include "Fixtures.h"
#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"
#include "frame/core/Stream.h"
#include "frame/platform/Screen.h"
#include "vistrel/graphics/Bitmap.h"
#include "vistrel/graphics/JPEGImage.h"
#include "vistrel/graphics/JpegMessages.h"
#include "vistrel/graphics/Picture.h"
#include "vistrel/graphics/StretchDraw.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

namespace {

// Builds the expected text with the program's own formatter, so the tests depend on the code and
// not on the wording.
std::string JpegMessage(int code)
{
    return Messages::Format(Messages::JpegError, {code});
}

// The stream ends with this statement, so whatever is decoded later comes from data the image
// keeps.
void Load(TJPEGImage& jpeg, const Bytes& bytes)
{
    jpeg.LoadFromStream(*StreamOf(bytes));
}

// The size is read before the draw starts, so for a loaded image it comes from the header. Canvas
// and picture are equally large, so each pixel is shown unstretched.
QImage DrawnFullSize(TJPEGImage& jpeg)
{
    return DrawOnto(jpeg, {jpeg.Width(), jpeg.Height()}, {0, 0, jpeg.Width(), jpeg.Height()}, 32);
}

// The message of the EJPEG that f raises, or a failure.
template <class F>
std::string JpegErrorOf(F&& f)
{
    try {
        f();
    } catch (const EJPEG& e) {
        // Callers that handle EInvalidGraphic must catch JPEG errors too.
        EXPECT_NE(dynamic_cast<const EInvalidGraphic*>(&e), nullptr);
        return e.Message();
    }
    // Reached when f returns normally. An exception of another type is not caught here and goes on
    // to the test framework.
    ADD_FAILURE() << "no EJPEG";
    return {};
}

// Independent of our decoder: Debian's djpeg with the same settings.
QImage DecodeWithDjpeg(const Bytes& jpeg, const QStringList& options = {})
{
    // The directory and both files vanish on return, by which time the image has been read into
    // memory.
    QTemporaryDir dir;
    const QString in = dir.filePath("in.jpg");
    const QString out = dir.filePath("out.ppm");
    QFile file(in);
    file.open(QIODevice::WriteOnly);
    file.write(reinterpret_cast<const char*>(jpeg.data()), qint64(jpeg.size()));
    // Closing writes out what is still buffered, before another process opens the file.
    file.close();
    // Waits for the program to end. If it writes no picture, the result is a null image, which
    // fails the comparisons in the callers.
    QProcess::execute(DJPEG_EXECUTABLE, QStringList{"-dct", "float"} + options + QStringList{"-ppm", "-outfile", out, in});
    return QImage(out, "PPM").convertToFormat(QImage::Format_RGB32);
}

TEST(JpegStates, EmptyThenLoadedByTheHeaderThenDecodedAtTheFirstDraw)
{
    TJPEGImage jpeg;
    EXPECT_EQ(jpeg.State(), TJPEGState::Empty);
    EXPECT_EQ(jpeg.Width(), 0);

    JpegFixture fixture;
    fixture.width = 24;
    fixture.height = 8;
    Load(jpeg, MakeJpeg(fixture));
    EXPECT_EQ(jpeg.State(), TJPEGState::Loaded);
    EXPECT_EQ(jpeg.Width(), 24);
    EXPECT_EQ(jpeg.Height(), 8);

    // The returned image is not needed; the draw is made for the decode it sets off.
    DrawnFullSize(jpeg);
    EXPECT_EQ(jpeg.State(), TJPEGState::Decoded);
    EXPECT_EQ(jpeg.Bitmap().PixelFormat(), pf24bit);
    EXPECT_EQ(jpeg.Bitmap().Width(), 24);
}

TEST(JpegStates, DecodesOnceAndDrawsTheKeptBitmapAfterwards)
{
    TJPEGImage jpeg;
    Load(jpeg, MakeJpeg({}));
    DrawnFullSize(jpeg);
    TBitmap& decoded = jpeg.Bitmap();
    // The stream is plain red, so grey at both corners afterwards can only come from this bitmap
    // and not from a second decode.
    for (int y = 0; y < decoded.Height(); ++y)
        std::memset(decoded.ScanLine(y), 0x40, std::size_t(decoded.Width() * 3));
    const QImage drawn = DrawnFullSize(jpeg);
    EXPECT_EQ(drawn.pixel(0, 0), qRgb(0x40, 0x40, 0x40));
    EXPECT_EQ(drawn.pixel(15, 15), qRgb(0x40, 0x40, 0x40));
}

TEST(JpegCopy, SharesTheEncodedDataAndHasTheDefaultSettings)
{
    TJPEGImage source;
    Load(source, MakeJpeg({}));
    source.SetScale(jsHalf);
    source.SetPixelFormat(jf8Bit);
    source.SetPerformance(jpBestSpeed);
    source.SetGrayscale(true);
    source.SetSmoothing(false);
    source.SetProgressiveDisplay(true);
    TPicture picture;
    // Goes through TPicture, as a control does, and not through TJPEGImage::Assign directly.
    picture.Assign(&source);

    const auto* copy = dynamic_cast<const TJPEGImage*>(picture.Graphic());
    ASSERT_NE(copy, nullptr);
    // Compared with the defaults object and not with constants, because the default pixel format
    // depends on the depth of the screen.
    const TJPEGDefaults& defaults = JPEGDefaults();
    EXPECT_EQ(copy->Scale(), defaults.Scale);
    EXPECT_EQ(copy->PixelFormat(), defaults.PixelFormat);
    EXPECT_EQ(copy->Performance(), defaults.Performance);
    EXPECT_EQ(copy->Grayscale(), defaults.Grayscale);
    EXPECT_EQ(copy->Smoothing(), defaults.Smoothing);
    EXPECT_EQ(copy->ProgressiveDisplay(), defaults.ProgressiveDisplay);
    // Equal addresses prove that the bytes are shared; equal contents would also fit a copy.
    EXPECT_EQ(copy->EncodedData().data(), source.EncodedData().data());
    EXPECT_EQ(copy->State(), TJPEGState::Loaded);
    EXPECT_EQ(copy->Width(), 16);
}

TEST(JpegCopy, TakesACopyOfADecodedBitmap)
{
    TJPEGImage source;
    Load(source, MakeJpeg({}));
    // Decodes the source before the assignment, so there is a bitmap to take over. The drawing is
    // kept as the reference.
    const QImage drawn = DrawnFullSize(source);
    TJPEGImage copy;
    copy.Assign(source);
    EXPECT_EQ(copy.State(), TJPEGState::Decoded);
    EXPECT_EQ(DrawnFullSize(copy), drawn);
}

TEST(JpegLoad, CopiesFromThePositionToTheEnd)
{
    const Bytes jpeg = MakeJpeg({});
    for (std::size_t k : {std::size_t(0), std::size_t(1), std::size_t(37)}) {
        SCOPED_TRACE(k);
        // The bytes in front are no JPEG start, so a load that ignored the position would fail on
        // the header or keep them in the data.
        Bytes bytes(k, std::byte(0x5A));
        bytes.insert(bytes.end(), jpeg.begin(), jpeg.end());
        const auto stream = StreamOf(bytes);
        stream->SetPosition(std::int64_t(k));
        TJPEGImage image;
        image.LoadFromStream(*stream);
        EXPECT_TRUE(std::equal(image.EncodedData().begin(), image.EncodedData().end(), jpeg.begin(), jpeg.end()));
        // Loading uses up the rest of the stream and leaves the position at its end.
        EXPECT_EQ(stream->Position(), stream->Size());
        EXPECT_EQ(image.Width(), 16);
    }
}

TEST(JpegLoad, AtTheEndCopiesNothingAndTheFirstDrawRaisesCode42Once)
{
    const auto stream = StreamOf(MakeJpeg({}));
    stream->SetPosition(stream->Size());
    TJPEGImage jpeg;
    jpeg.LoadFromStream(*stream);
    EXPECT_EQ(jpeg.State(), TJPEGState::Loaded);
    EXPECT_TRUE(jpeg.EncodedData().empty());
    EXPECT_EQ(jpeg.Width(), 0);
    EXPECT_EQ(jpeg.Height(), 0);
    // The canvas has a fixed size because the image has none. Empty data is no error at loading,
    // so the first draw is the one that reports it.
    EXPECT_EQ(JpegErrorOf([&] { DrawOnto(jpeg, {4, 4}, {0, 0, 4, 4}, 32); }), JpegMessage(42));
    // The failure counts as a finished decode, so later draws neither try again nor raise.
    EXPECT_NO_THROW(DrawOnto(jpeg, {4, 4}, {0, 0, 4, 4}, 32));
}

// The bytes come from a function, so each stream is built inside the loop, where a failure is
// reported under the name of its case.
struct CodeCase {
    const char* name;
    std::function<Bytes()> bytes;
    int code;
};

// Drops the first such marker and everything after it. The marker must be present, since the
// result of the search is used unchecked.
Bytes CutBefore(Bytes bytes, std::uint8_t marker)
{
    bytes.resize(*FindMarker(bytes, marker));
    return bytes;
}

TEST(JpegLoad, HeaderErrorsRaiseTheirCodeAndLeaveNoSize)
{
    const std::array<CodeCase, 4> cases{{
        {"not starting with FF D8", [] { return Bytes{std::byte(0x89), std::byte('P'), std::byte('N'), std::byte('G')}; }, 53},
        {"end of image before a frame", [] { return Bytes{std::byte(0xFF), std::byte(0xD8), std::byte(0xFF), std::byte(0xD9)}; }, 51},
        {"data ends before a frame", [] { return CutBefore(MakeJpeg({}), 0xDB); }, 51},
        {"a frame but no scan", [] { return CutBefore(MakeJpeg({}), 0xDA); }, 59},
    }};
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = c.bytes();
        TJPEGImage jpeg;
        EXPECT_EQ(JpegErrorOf([&] { Load(jpeg, bytes); }), JpegMessage(c.code));
        // The data is kept in full even when its header is refused; only the size stays at zero.
        EXPECT_EQ(jpeg.EncodedData().size(), bytes.size());
        EXPECT_EQ(jpeg.Width(), 0);
        EXPECT_EQ(jpeg.Height(), 0);
    }
}

// The stream with the byte at offset from its first marker FF code set to value.
Bytes Patched(Bytes bytes, std::uint8_t marker, std::size_t offset, std::uint8_t value)
{
    // The offset counts from the FF byte, so 0 and 1 are the marker itself and 2 is the first byte
    // of the length. The marker must exist.
    bytes[*FindMarker(bytes, marker) + offset] = std::byte(value);
    return bytes;
}

// SOF: marker, length, precision, height, width, count, then id, sampling, table.
Bytes UndefinedQuantisationTable(Bytes bytes)
{
    // Two bytes each for marker, length, height and width and one each for precision and count put
    // the first component at offset 10, so its table number is at 12. The value 0x22 is 34, while
    // a stream can define tables 0 to 3.
    return Patched(std::move(bytes), 0xC0, 12, 0x22);
}

// SOS: marker, length, count, then id and table selectors.
Bytes UndefinedHuffmanTable(Bytes bytes)
{
    // The first component starts at offset 5, so its selectors are at 6. The high half of 0x22
    // selects DC table 2 and the low half AC table 2, which these streams do not define.
    return Patched(std::move(bytes), 0xDA, 6, 0x22);
}

// Y 3 x 1 beside Cb 2 x 1: no whole multiple of the other.
Bytes FractionalSampling(Bytes bytes)
{
    // Each component takes three bytes from offset 10 on, so the sampling bytes of Y and Cb are at
    // 11 and 14. The high half is the horizontal factor: 3 over 2 gives 1.5.
    return Patched(Patched(std::move(bytes), 0xC0, 11, 0x31), 0xC0, 14, 0x21);
}

Bytes Progressive()
{
    JpegFixture fixture;
    fixture.progressive = true;
    return MakeJpeg(fixture);
}

// The first scan, of DC coefficients of all three components, says it reaches coefficient 1.
Bytes BadProgression(Bytes bytes)
{
    // Three components fill offsets 5 to 10, the first coefficient of the band is at 11 and the
    // last at 12. A scan that starts at the DC coefficient must also end there, at 0.
    return Patched(std::move(bytes), 0xDA, 12, 0x01);
}

// The frame header relabelled from Huffman to arithmetic coding.
Bytes ArithmeticCoded(Bytes bytes)
{
    // Baseline becomes extended sequential, progressive stays progressive.
    bytes = Relabelled(bytes, SegmentsOf(bytes, 0xC0), 0xC9);
    // A stream has one kind of frame, so one of the two searches finds nothing and that call
    // returns the bytes unchanged.
    return Relabelled(bytes, SegmentsOf(bytes, 0xC2), 0xCA);
}

Bytes Photograph()
{
    return ReadFile(std::string(PICTURES_DIR) + "/MyImage_2.jpg");
}

// One scan per component; the tables of the second scan, which libjpeg
// defines just before it, are comments instead.
Bytes LaterScanWithoutItsTables()
{
    JpegFixture fixture;
    fixture.scanPerComponent = true;
    const Bytes bytes = MakeJpeg(fixture);
    const std::vector<std::size_t> scans = SegmentsOf(bytes, 0xDA);
    std::vector<std::size_t> tables;
    // Tables in front of the first scan stay valid, so that scan can be read; only those between
    // the first and the second are taken away.
    for (std::size_t offset : SegmentsOf(bytes, 0xC4))
        if (offset > scans.at(0) && offset < scans.at(1))
            tables.push_back(offset);
    // With no table found the stream would remain valid, and the case would fail later for a
    // reason hard to see.
    EXPECT_FALSE(tables.empty());
    return Relabelled(bytes, tables, 0xFE);
}

// A DAC segment (arithmetic conditioning) before the first scan, whose one
// entry names table 15 of class 15, which no stream has.
Bytes WithBadConditioning(Bytes bytes)
{
    // The length 4 counts itself and one entry of two bytes. In the entry's first byte FF, the
    // high half is the class and the low half the table.
    const Bytes segment{std::byte(0xFF), std::byte(0xCC), std::byte(0x00), std::byte(0x04), std::byte(0xFF),
                        std::byte(0x00)};
    // In front of the scan header the segment is among those read when the stream is loaded.
    bytes.insert(bytes.begin() + std::ptrdiff_t(*FindMarker(bytes, 0xDA)), segment.begin(), segment.end());
    return bytes;
}

Bytes RgbCoded()
{
    JpegFixture fixture;
    fixture.rgbCoded = true;
    return MakeJpeg(fixture);
}

// Frames release 6b does not read, which libjpeg-turbo reads from 3.0 on.
TEST(JpegLoad, LosslessAnd12BitFramesAreRefusedWhileTheStreamIsLoaded)
{
    // A single byte is changed in each case, the marker code or, at offset 4 of the frame header,
    // the sample precision. The refusal thus rests on the frame header and not on the data behind
    // it.
    const std::array<CodeCase, 3> cases{{
        {"a lossless frame", [] { const Bytes b = MakeJpeg({}); return Relabelled(b, SegmentsOf(b, 0xC0), 0xC3); }, 60},
        {"a lossless arithmetic-coded frame",
         [] { const Bytes b = MakeJpeg({}); return Relabelled(b, SegmentsOf(b, 0xC0), 0xCB); }, 60},
        {"12-bit samples", [] { return Patched(MakeJpeg({}), 0xC0, 4, 12); }, 15},
    }};
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TJPEGImage jpeg;
        EXPECT_EQ(JpegErrorOf([&] { Load(jpeg, c.bytes()); }), JpegMessage(c.code));
        EXPECT_EQ(jpeg.Width(), 0);
    }
}

// A stream that loads but cannot be decoded. The function set may change the image between the two
// steps and does nothing unless given.
struct DrawCodeCase {
    const char* name;
    std::function<Bytes()> bytes;
    int code;
    std::function<void(TJPEGImage&)> set = [](TJPEGImage&) {};
};

TEST(JpegDecode, ErrorsFoundWhenDecodingStartsRaiseTheirCodeAtTheFirstDrawOnlyAndLeaveNoPixels)
{
    // The cases with two faults fix an order of precedence: fractional sampling comes before
    // arithmetic coding, arithmetic coding before a missing quantisation table or a bad
    // progression, and either of these before a missing Huffman table. A check moved ahead of
    // another would change the code that is raised.
    const std::array<DrawCodeCase, 15> cases{{
        {"undefined quantisation table", [] { return UndefinedQuantisationTable(MakeJpeg({})); }, 52},
        {"undefined Huffman table slot", [] { return UndefinedHuffmanTable(MakeJpeg({})); }, 50},
        // Slots that libjpeg-turbo would fill with its standard tables.
        {"photograph without its DHT segments", [] { return WithoutHuffmanTables(Photograph()); }, 50},
        {"a later scan's tables never defined", LaterScanWithoutItsTables, 50},
        {"photograph relabelled arithmetic-coded", [] {
             const Bytes photograph = Photograph();
             return Relabelled(photograph, SegmentsOf(photograph, 0xC0), 0xC9);
         }, 1},
        {"RGB-coded stream in greyscale", RgbCoded, int(Release6b::JERR_CONVERSION_NOTIMPL), [](TJPEGImage& j) { j.SetGrayscale(true); }},
        // Two faults in one stream: the one release 6b meets first wins.
        {"fractional sampling", [] { return FractionalSampling(MakeJpeg({})); }, int(Release6b::JERR_FRACT_SAMPLE_NOTIMPL)},
        {"fractional sampling and an undefined Huffman table",
         [] { return UndefinedHuffmanTable(FractionalSampling(MakeJpeg({}))); }, int(Release6b::JERR_FRACT_SAMPLE_NOTIMPL)},
        {"bad progression and an undefined Huffman table",
         [] { return UndefinedHuffmanTable(BadProgression(Progressive())); }, int(Release6b::JERR_BAD_PROGRESSION)},
        {"arithmetic coding and an undefined Huffman table",
         [] { return UndefinedHuffmanTable(ArithmeticCoded(MakeJpeg({}))); }, int(Release6b::JERR_ARITH_NOTIMPL)},
        {"arithmetic coding and an undefined quantisation table",
         [] { return ArithmeticCoded(UndefinedQuantisationTable(MakeJpeg({}))); }, int(Release6b::JERR_ARITH_NOTIMPL)},
        {"arithmetic coding and a bad progression", [] { return ArithmeticCoded(BadProgression(Progressive())); },
         int(Release6b::JERR_ARITH_NOTIMPL)},
        // Release 6b skips the segment unread.
        {"arithmetic coding with a bad conditioning segment",
         [] { return ArithmeticCoded(WithBadConditioning(MakeJpeg({}))); }, int(Release6b::JERR_ARITH_NOTIMPL)},
        {"arithmetic coding and fractional sampling", [] { return ArithmeticCoded(FractionalSampling(MakeJpeg({}))); },
         int(Release6b::JERR_FRACT_SAMPLE_NOTIMPL)},
        {"undefined quantisation and Huffman tables",
         [] { return UndefinedHuffmanTable(UndefinedQuantisationTable(MakeJpeg({}))); }, int(Release6b::JERR_NO_QUANT_TABLE)},
    }};
    for (const DrawCodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = c.bytes();
        TJPEGImage jpeg;
        // None of these faults may show up at loading, or the picture could not report its size
        // before the first draw.
        EXPECT_NO_THROW(Load(jpeg, bytes));
        // Comes after loading and before the first draw, so the setting is in force when decoding
        // starts.
        c.set(jpeg);
        EXPECT_GT(jpeg.Width(), 0);
        EXPECT_EQ(JpegErrorOf([&] { DrawOnto(jpeg, {16, 16}, {0, 0, 16, 16}, 32); }), JpegMessage(c.code));
        // The failed attempt counts as the decode, which is why the next draw is silent and draws
        // an empty bitmap.
        EXPECT_EQ(jpeg.State(), TJPEGState::Decoded);
        EXPECT_NO_THROW(DrawOnto(jpeg, {16, 16}, {0, 0, 16, 16}, 32));
        EXPECT_EQ(jpeg.Bitmap().Width(), 0);
        // The size now follows the empty bitmap and no longer the header, which gave a width above
        // zero before the draw.
        EXPECT_EQ(jpeg.Width(), 0);
    }
}

TEST(JpegDecode, AScanCutByAnEndMarkerShowsMidGreyBelowTheRowsReadAsDjpegDoes)
{
    if (!std::filesystem::exists(DJPEG_EXECUTABLE))
        GTEST_SKIP() << "djpeg (libjpeg-turbo-progs) is not installed";
    // Half the entropy-coded data, then the end of the image, on a byte that ends no FF.
    Bytes bytes = Photograph();
    // Halfway between the first scan header and the end of the stream, so the upper rows have data
    // and the last ones have none.
    std::size_t cut = *FindMarker(bytes, 0xDA) + (bytes.size() - *FindMarker(bytes, 0xDA)) / 2;
    while (bytes[cut - 1] == std::byte(0xFF))
        ++cut;
    bytes.resize(cut);
    // An end marker closes the stream, so the decoder meets a regular end of the image in the
    // middle of a scan.
    bytes.push_back(std::byte(0xFF));
    bytes.push_back(std::byte(0xD9));
    TJPEGImage jpeg;
    Load(jpeg, bytes);
    QImage drawn;
    EXPECT_NO_THROW(drawn = DrawnFullSize(jpeg));
    ASSERT_EQ(drawn.size(), QSize(400, 300));
    EXPECT_EQ(drawn, DecodeWithDjpeg(bytes));
    // A pixel near the top must differ from mid-grey, or a picture in which nothing was decoded
    // would pass as well.
    EXPECT_NE(drawn.pixel(200, 10), qRgb(128, 128, 128));
    // Blocks without data have all coefficients zero, which gives 128 in Y, Cb and Cr and so the
    // grey 128, 128, 128.
    for (int y = 290; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            ASSERT_EQ(drawn.pixel(x, y), qRgb(128, 128, 128)) << x << "," << y;
}

struct SamplingCase {
    std::array<QSize, 3> sampling;
    // The chroma plane whose samples vary, 1 for Cb, 2 for Cr; the other is even.
    int varied;
    // Release 6b repeats the varied plane's rows, so that djpeg equals it only without smoothing.
    bool rowsRepeated;
};

TEST(JpegDecode, PlanesOfHalfTheRowsHaveTheirRowsRepeatedAsRelease6bDoesInEverySamplingMix)
{
    if (!std::filesystem::exists(DJPEG_EXECUTABLE))
        GTEST_SKIP() << "djpeg (libjpeg-turbo-progs) is not installed";
    // The last mix gives Cb two rows a row group; more blocks would not fit one unit.
    const std::array<SamplingCase, 8> cases{{
        {{{{1, 2}, {1, 1}, {1, 1}}}, 1, true},
        {{{{2, 2}, {2, 1}, {1, 1}}}, 1, true},
        {{{{2, 2}, {2, 1}, {1, 1}}}, 2, false},
        {{{{2, 2}, {1, 1}, {2, 1}}}, 2, true},
        {{{{2, 2}, {1, 1}, {2, 1}}}, 1, false},
        {{{{2, 2}, {2, 1}, {1, 2}}}, 1, true},
        {{{{2, 2}, {2, 1}, {1, 2}}}, 2, false},
        {{{{1, 4}, {1, 2}, {1, 1}}}, 1, true},
    }};
    for (const SamplingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Y " << c.sampling[0].width() << "x" << c.sampling[0].height() << ", Cb "
                                        << c.sampling[1].width() << "x" << c.sampling[1].height() << ", Cr "
                                        << c.sampling[2].width() << "x" << c.sampling[2].height() << ", varied "
                                        << c.varied);
        JpegFixture fixture;
        // Neither side is a multiple of a block, so the edges of the planes are tested along with
        // the inside.
        fixture.width = 37;
        fixture.height = 29;
        // Quantisation tables of all ones keep the loss small, so the differences between the two
        // ways of upsampling remain.
        fixture.quality = 100;
        fixture.sampling = c.sampling;
        // Sets the chroma samples directly, so one plane can vary while the other is really
        // constant.
        fixture.yccPixels = true;
        fixture.pixel = [&c](int x, int y) {
            // The value jumps every two rows, at x = 0 from 40 in rows 0 and 1 to 216 in row 2.
            // Rows that are repeated and rows that are interpolated therefore come out clearly
            // different.
            const int varying = y % 4 < 2 ? 40 + x * 3 : 220 - y * 2;
            return qRgb(60 + x * 2 + y * 3, c.varied == 1 ? varying : 110, c.varied == 2 ? varying : 150);
        };
        const Bytes bytes = MakeJpeg(fixture);
        TJPEGImage jpeg;
        Load(jpeg, bytes);
        const QImage drawn = DrawnFullSize(jpeg);
        const QImage smoothed = DecodeWithDjpeg(bytes);
        const QImage repeated = DecodeWithDjpeg(bytes, {"-nosmooth"});
        // If both references were equal, the comparison below could not tell which method was
        // used.
        ASSERT_NE(smoothed, repeated);
        EXPECT_EQ(drawn, c.rowsRepeated ? repeated : smoothed);
    }
}

TEST(JpegDecode, RefusedPixelMemoryRaisesOSErrorWithCode12AndLeavesNoPixels)
{
    if (!AddressSpaceLimit::Usable())
        GTEST_SKIP() << "a sanitizer's reservations leave no room for an address-space limit";
    Bytes bytes = MakeJpeg({});
    // In a frame header the height is at offset 5 and the width at 7, both high byte first. 8000
    // is 0x1F40, stored as 1F 40.
    const std::size_t frame = *FindMarker(bytes, 0xC0);
    for (std::size_t field : {frame + 5, frame + 7}) { // height, then width: 8000 each, 192 MB of pixels
        bytes[field] = std::byte(8000 >> 8);
        bytes[field + 1] = std::byte(8000 & 0xFF);
    }
    TJPEGImage jpeg;
    // Loading succeeds because it needs memory for the encoded bytes only, not for the pixels that
    // the header announces.
    Load(jpeg, bytes);
    // Set after loading, so that just the decode meets it, and in force to the end of the test. 64
    // MiB are far less than the pixels need.
    const AddressSpaceLimit limit(64 << 20);
    try {
        jpeg.Bitmap();
        ADD_FAILURE() << "decoded";
    } catch (const EOSError& e) {
        // The text carries the number 12, the value of ENOMEM, and on a second line the system's
        // own description of it.
        EXPECT_EQ(e.Message(), "システムエラー。コード：12.\n" + std::string(std::strerror(ENOMEM)));
    }
    EXPECT_EQ(jpeg.State(), TJPEGState::Decoded);
    // The second call returns the empty bitmap and does not ask for the memory again, although the
    // limit still holds.
    EXPECT_EQ(jpeg.Bitmap().Width(), 0);
}

TEST(JpegDecode, EntropyDataCutShortShowsMidGreyWithoutAnError)
{
    JpegFixture fixture;
    fixture.width = 64;
    fixture.height = 64;
    Bytes bytes = MakeJpeg(fixture);
    // 14 bytes are the length of a scan header with three components. The 20 bytes behind it hold
    // the start of the picture only.
    bytes.resize(*FindMarker(bytes, 0xDA) + 14 + 20); // the scan header and a little data, no end marker
    TJPEGImage jpeg;
    Load(jpeg, bytes);
    QImage drawn;
    EXPECT_NO_THROW(drawn = DrawnFullSize(jpeg));
    // The first unit was still decoded: its red comes from the fixture's 200, well above the 128
    // of missing data.
    EXPECT_GT(qRed(drawn.pixel(0, 0)), 150);
    // The last of the 16 x 16 units that 4:2:0 sampling gives. It lies farthest from the data that
    // is left.
    for (int y = 48; y < 64; ++y)
        for (int x = 48; x < 64; ++x)
            ASSERT_EQ(drawn.pixel(x, y), qRgb(128, 128, 128)) << x << "," << y;
}

// A setting, the bitmap format it must lead to and whether its colour table holds nothing but
// greys.
struct FormatCase {
    const char* name;
    std::function<void(TJPEGImage&)> set;
    TPixelFormat format;
    bool grey;
};

TEST(JpegDecode, SettingsChooseTheBitmapFormat)
{
    const std::array<FormatCase, 3> cases{{
        {"defaults", [](TJPEGImage&) {}, pf24bit, false},
        {"8-bit", [](TJPEGImage& j) { j.SetPixelFormat(jf8Bit); }, pf8bit, false},
        {"greyscale", [](TJPEGImage& j) { j.SetGrayscale(true); }, pf8bit, true},
    }};
    JpegFixture fixture;
    // Red and green vary across the picture, so a colour table that is all grey can only come from
    // the greyscale setting.
    fixture.pixel = [](int x, int y) { return qRgb(x * 16, y * 16, 128); };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        TJPEGImage jpeg;
        // Set explicitly because the default follows the depth of the screen, and the first case
        // must not depend on that.
        jpeg.SetPixelFormat(jf24Bit);
        Load(jpeg, MakeJpeg(fixture));
        // Applied after loading, which is early enough because the format is chosen when the
        // bitmap is first asked for.
        c.set(jpeg);
        const TBitmap& decoded = jpeg.Bitmap();
        EXPECT_EQ(decoded.PixelFormat(), c.format);
        EXPECT_LE(decoded.ColorTable().size(), 236u);
        EXPECT_EQ(decoded.ColorTable().empty(), c.format == pf24bit);
        const auto& table = decoded.ColorTable();
        const bool allGrey = std::all_of(table.begin(), table.end(),
                                         [](QRgb e) { return qRed(e) == qGreen(e) && qGreen(e) == qBlue(e); });
        // all_of is true for an empty table, so the 24-bit case needs the extra check to count as
        // not grey.
        EXPECT_EQ(!table.empty() && allGrey, c.grey);
    }
}

TEST(JpegDecode, CmykStreamsBecomeThirtyTwoBitColour)
{
    JpegFixture fixture;
    // Ink stored inverted, as CMYK streams carry it: each channel times the black one.
    fixture.solidCmyk = 0xFF40C080;
    TJPEGImage jpeg;
    Load(jpeg, MakeJpeg(fixture));
    EXPECT_EQ(jpeg.Bitmap().PixelFormat(), pf32bit);
    const QRgb c = DrawnFullSize(jpeg).pixel(8, 8);
    // With the stored bytes FF, 40, C0 and 80, red is 255 * 128 / 255 = 128, green 64 * 128 / 255
    // = 32 and blue 192 * 128 / 255 = 96. The tolerance of 3 allows for the loss of JPEG coding.
    EXPECT_NEAR(qRed(c), 0xFF * 0x80 / 255, 3);
    EXPECT_NEAR(qGreen(c), 0x40 * 0x80 / 255, 3);
    EXPECT_NEAR(qBlue(c), 0xC0 * 0x80 / 255, 3);
}

// A scale and the size it must give to a picture of 20 x 12.
struct ScaleCase {
    TJPEGScale scale;
    int width;
    int height;
};

TEST(JpegDecode, ABadConditioningSegmentInAHuffmanCodedStreamIsSkipped)
{
    const Bytes bytes = MakeJpeg({});
    TJPEGImage plain;
    Load(plain, bytes);
    TJPEGImage conditioned;
    // The same bytes with the segment added, so a difference between the drawings can come from
    // nothing else.
    Load(conditioned, WithBadConditioning(bytes));
    EXPECT_EQ(DrawnFullSize(conditioned), DrawnFullSize(plain));
}

// Release 6b gives the chroma the largest scaled block that fits, 8 at half
// scale, so that Y's 3 columns are 1.5 chroma columns: it refuses them.
TEST(JpegDecode, Y3By2BesideChroma1By1IsRefusedAtEveryScaleButTheFullOne)
{
    JpegFixture fixture;
    // Y of 3 x 2 makes units of 24 x 16 pixels, so 48 x 16 is exactly two whole units.
    fixture.width = 48;
    fixture.sampling = {{{3, 2}, {1, 1}, {1, 1}}};
    const Bytes bytes = MakeJpeg(fixture);
    for (TJPEGScale scale : {jsHalf, jsQuarter, jsEighth}) {
        SCOPED_TRACE(scale);
        TJPEGImage jpeg;
        Load(jpeg, bytes);
        // Set after loading: the header is accepted whatever the scale, and the refusal comes with
        // the decode.
        jpeg.SetScale(scale);
        EXPECT_EQ(JpegErrorOf([&] { jpeg.Bitmap(); }), JpegMessage(int(Release6b::JERR_FRACT_SAMPLE_NOTIMPL)));
    }
    // A new image, left at its default scale, where Y has three columns for each chroma column, a
    // whole ratio.
    TJPEGImage jpeg;
    Load(jpeg, bytes);
    EXPECT_NO_THROW(jpeg.Bitmap());
    EXPECT_EQ(jpeg.Width(), 48);
}

// libjpeg-turbo 2.1.2 and 2.1.3 fail smoothing such a picture with #22.
TEST(JpegDecode, AnIncompleteProgressivePictureOfOneRowOfUnitsDecodesSmoothed)
{
    JpegFixture fixture;
    // The height stays at 16, one row of the 16 x 16 units of 4:2:0 sampling, and 40 columns need
    // three units, the last one partly filled.
    fixture.width = 40;
    fixture.progressive = true;
    fixture.pixel = [](int x, int y) { return qRgb(x * 6, 250 - y * 9, (x * y) % 256); };
    const Bytes whole = MakeJpeg(fixture);
    // Cut in the middle of the scans, so that refinements are missing.
    const std::vector<std::size_t> scans = SegmentsOf(whole, 0xDA);
    // Enough scans are needed for the cut in the middle to leave complete ones before it and to
    // take others away.
    ASSERT_GT(scans.size(), 4u);
    // 20 bytes take in the header of the middle scan, 10 bytes for one component or 14 for three,
    // and a little of its data. No end marker follows.
    const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(scans[scans.size() / 2] + 20));
    TJPEGImage jpeg;
    Load(jpeg, cut);
    EXPECT_NO_THROW(jpeg.Bitmap());
    EXPECT_EQ(jpeg.Width(), 40);
    EXPECT_EQ(jpeg.Height(), 16);
}

TEST(JpegDecode, ScaleDividesTheSizeBeforeAndAfterDecoding)
{
    // Sizes are rounded up: at one eighth, 20 / 8 = 2.5 becomes 3 and 12 / 8 = 1.5 becomes 2.
    constexpr std::array<ScaleCase, 4> cases{{{jsFullSize, 20, 12}, {jsHalf, 10, 6}, {jsQuarter, 5, 3}, {jsEighth, 3, 2}}};
    JpegFixture fixture;
    fixture.width = 20;
    fixture.height = 12;
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.scale);
        TJPEGImage jpeg;
        Load(jpeg, MakeJpeg(fixture));
        jpeg.SetScale(c.scale);
        // Taken before the decode, when the size is worked out from the header and the scale. The
        // next check shows that the bitmap agrees with it.
        EXPECT_EQ(QSize(jpeg.Width(), jpeg.Height()), QSize(c.width, c.height));
        EXPECT_EQ(QSize(jpeg.Bitmap().Width(), jpeg.Bitmap().Height()), QSize(c.width, c.height));
    }
}

TEST(JpegDecode, ChangingASettingDropsTheDecodedBitmap)
{
    TJPEGImage jpeg;
    Load(jpeg, MakeJpeg({}));
    jpeg.Bitmap();
    // Neither a value that stays the same nor a change of the progressive display drops the
    // bitmap, so the state is still Decoded after both.
    jpeg.SetSmoothing(jpeg.Smoothing());
    jpeg.SetProgressiveDisplay(!jpeg.ProgressiveDisplay());
    EXPECT_EQ(jpeg.State(), TJPEGState::Decoded);
    // Performance affects the decoded pixels, so the bitmap goes. The encoded data stays, and the
    // image falls back to Loaded and not to Empty.
    jpeg.SetPerformance(jpBestSpeed);
    EXPECT_EQ(jpeg.State(), TJPEGState::Loaded);
}

TEST(JpegDecode, OnePassPerScanEndsInTheSamePicture)
{
    JpegFixture fixture;
    fixture.width = 40;
    fixture.height = 24;
    fixture.progressive = true;
    fixture.pixel = [](int x, int y) { return qRgb(x * 6, 255 - y * 10, (x * y) % 256); };
    const Bytes bytes = MakeJpeg(fixture);
    TJPEGImage whole;
    TJPEGImage perScan;
    // Set before loading, so this also relies on a load leaving the settings alone.
    perScan.SetProgressiveDisplay(true);
    Load(whole, bytes);
    Load(perScan, bytes);
    // The passes in between may differ from the full decode, but the last one has all the
    // coefficients and must leave the same pixels.
    EXPECT_EQ(DrawnFullSize(perScan), DrawnFullSize(whole));
}

TEST(JpegDecode, MoreScansThanAnyValidProgressionRaiseAnError)
{
    JpegFixture fixture;
    // A single grey block keeps each scan tiny, so hundreds of repeats stay small and quick to
    // read.
    fixture.width = 8;
    fixture.height = 8;
    fixture.grayscale = true;
    fixture.progressive = true;
    const Bytes progressive = MakeJpeg(fixture);
    TJPEGImage fewRepeats;
    // A few repeats are accepted, which shows that the error further down comes from the number of
    // scans and not from the repetition as such.
    Load(fewRepeats, RepeatLastScan(progressive, 10));
    EXPECT_NO_THROW(fewRepeats.Bitmap());
    TJPEGImage endless;
    // 64 * 14 makes 896 additional scans.
    Load(endless, RepeatLastScan(progressive, 64 * 14));
    EXPECT_EQ(JpegErrorOf([&] { endless.Bitmap(); }), JpegMessage(int(Release6b::JERR_BAD_PROGRESSION)));
}

// A stream that says it is larger than anything a picture may copy.
class HugeStream : public TStream {
public:
    std::int64_t Size() const override { return std::int64_t(1) << 40; }
    // Gives no data, so the refusal has to follow from the size alone.
    std::int64_t Read(void*, std::int64_t) override { return 0; }
};

// A stream that gives fewer bytes than it says it has.
class ShortStream : public TStream {
public:
    explicit ShortStream(Bytes bytes) : bytes_(std::move(bytes)) {}
    // Promises 100 bytes more than there are, so a request for all of them comes back short.
    std::int64_t Size() const override { return std::int64_t(bytes_.size()) + 100; }
    std::int64_t Read(void* buffer, std::int64_t count) override
    {
        // No position is kept: each call starts from the first byte again. The class therefore
        // fits a loader that asks for all its data in one read.
        const std::int64_t n = std::min(count, std::int64_t(bytes_.size()));
        std::memcpy(buffer, bytes_.data(), std::size_t(n));
        return n;
    }

private:
    Bytes bytes_;
};

TEST(JpegLoad, AShortStreamRaisesReadErrorAndLeavesTheBytesItGaveWithNoSize)
{
    const Bytes jpeg = MakeJpeg({});
    ShortStream stream(jpeg);
    TJPEGImage image;
    try {
        image.LoadFromStream(stream);
        ADD_FAILURE() << "loaded";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), Messages::StreamReadError);
    }
    // The bytes that did arrive are kept, here a complete JPEG. The width is still 0 because the
    // header is not read after a failed copy.
    EXPECT_TRUE(std::equal(image.EncodedData().begin(), image.EncodedData().end(), jpeg.begin(), jpeg.end()));
    EXPECT_EQ(image.Width(), 0);
}

TEST(JpegLoad, RefusesAStreamLargerThanTheCopyLimitBeforeCopying)
{
    HugeStream stream;
    TJPEGImage jpeg;
    EXPECT_THROW(jpeg.LoadFromStream(stream), EOutOfResources);
    // The refusal comes before anything is changed, whereas a short read leaves its bytes behind.
    EXPECT_EQ(jpeg.State(), TJPEGState::Empty);
}

TEST(JpegDecode, RefusesAPictureLargerThanThePixelLimitBeforeDecoding)
{
    Bytes bytes = MakeJpeg({});
    const std::size_t frame = *FindMarker(bytes, 0xC0);
    // 20000 is 0x4E20, stored as 4E 20. At three bytes a pixel the picture would take 1.2 GB.
    for (std::size_t field : {frame + 5, frame + 7}) { // height, then width: 20000 each
        bytes[field] = std::byte(20000 >> 8);
        bytes[field + 1] = std::byte(20000 & 0xFF);
    }
    TJPEGImage jpeg;
    Load(jpeg, bytes);
    // The header is accepted and its size reported; the limit applies only when pixels are asked
    // for.
    EXPECT_EQ(jpeg.Width(), 20000);
    // The limit raises a JPEG error with the out-of-memory code, unlike memory refused by the
    // system, which raises EOSError.
    EXPECT_EQ(JpegErrorOf([&] { jpeg.Bitmap(); }), JpegMessage(int(Release6b::JERR_OUT_OF_MEMORY)));
}

TEST(JpegDecode, DrawnAreaMatchesAnIndependentDecodeStretched)
{
    if (!std::filesystem::exists(DJPEG_EXECUTABLE))
        GTEST_SKIP() << "djpeg (libjpeg-turbo-progs) is not installed";
    std::vector<Bytes> pictures{MakePhotoJpeg()};
    const std::string embedded = std::string(PICTURES_DIR) + "/MyImage_2.jpg";
    // The generated picture is always compared, the embedded one only where its file is present.
    if (std::filesystem::exists(embedded))
        pictures.push_back(ReadFile(embedded));
    for (const Bytes& bytes : pictures) {
        const QImage reference = DecodeWithDjpeg(bytes);
        ASSERT_EQ(reference.size(), QSize(400, 300));
        TJPEGImage jpeg;
        Load(jpeg, bytes);
        const QImage drawn = DrawOnto(jpeg, {138, 110}, {0, 0, 138, 110}, 32);
        // Each drawn pixel must equal one pixel of the reference, the one NearestSource picks for
        // its column and row. Stretching that blended neighbours would fail here.
        for (int y = 0; y < 110; ++y)
            for (int x = 0; x < 138; ++x)
                ASSERT_EQ(drawn.pixel(x, y), reference.pixel(NearestSource(x, 138, 400), NearestSource(y, 110, 300)))
                    << x << "," << y;
    }
}

TEST(JpegDefaults, ColourMappedOnlyForScreensOfEightBitsOrFewer)
{
    // The two lists meet at the boundary: 8 is the deepest screen that gets a colour table and 15
    // the shallowest that does not.
    for (int bits : {1, 4, 8})
        EXPECT_EQ(TJPEGDefaults::ForScreen(bits).PixelFormat, jf8Bit) << bits;
    for (int bits : {15, 16, 24, 32})
        EXPECT_EQ(TJPEGDefaults::ForScreen(bits).PixelFormat, jf24Bit) << bits;
}

TEST(JpegDefaults, ReadOnceAtTheFirstUse)
{
    // Asks for the defaults before the screen is changed, so they are certain to have been read by
    // then.
    const TJPEGPixelFormat first = JPEGDefaults().PixelFormat;
    const int bits = Screen().BitsPerPixel;
    // Picks a depth from the other side of the boundary, so defaults read anew would have the
    // other pixel format.
    Screen().BitsPerPixel = first == jf8Bit ? 32 : 8;
    EXPECT_EQ(JPEGDefaults().PixelFormat, first);
    EXPECT_EQ(TJPEGImage().PixelFormat(), first);
    // The screen is shared with the other tests, so its depth is put back. The checks above are
    // EXPECTs, which do not return early and skip this line.
    Screen().BitsPerPixel = bits;
}

TEST(JpegPaletteDisplay, AnEightBitPictureShowsOnlyItsPaletteColours)
{
    TJPEGImage jpeg;
    jpeg.SetPixelFormat(jf8Bit);
    Load(jpeg, MakePhotoJpeg());
    const QImage drawn = DrawOnto(jpeg, {138, 110}, {0, 0, 138, 110}, 8);
    // The table belongs to the bitmap kept from the draw, so it is the one the drawn pixels were
    // made with.
    const std::vector<QRgb>& palette = jpeg.Bitmap().ColorTable();
    const std::set<QRgb> allowed(palette.begin(), palette.end());
    // Shrinking 400 x 300 to 138 x 110 must pick pixels and not mix them, since a mixture would
    // give colours outside the table.
    for (int y = 0; y < 110; ++y)
        for (int x = 0; x < 138; ++x)
            ASSERT_EQ(allowed.count(drawn.pixel(x, y)), 1u) << x << "," << y;
}

} // namespace
