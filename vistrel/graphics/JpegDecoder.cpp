// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "JpegDecoder.h"

#include "DibImage.h"
#include "JpegMessages.h"
#include "JpegSource.h"
#include "JpegUpsampling.h"
#include "LibjpegInternals.h"
#include "frame/core/Messages.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// A valid progression sends each bit of each coefficient of a component once:
// 64 coefficients, each in a first scan and at most 13 refinement scans.
constexpr int maxScansPerComponent = 64 * 14;
constexpr int quantizedColours = 236;
// libjpeg's own working memory, the whole-image buffers of progressive streams among it.
constexpr long maxLibraryMemory = 512L << 20;
// Marks a Huffman slot the stream has not defined. The library never reads
// bits[0], and a DHT segment that defines the slot later writes it as 0.
constexpr UINT8 undefinedTable = 1;

// The library's error manager with the return point of the phase running now,
// and the decoder's own refusal when it made the jump.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    std::optional<Release6b> refusal;
};

// Fatal errors jump back to the phase runner; nothing else is said.
void ErrorExit(j_common_ptr common)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(common->err)->jump, 1);
}

// A refusal of the decoder's own, in release 6b's terms: the jpeg8 interface
// lacks some of its names.
[[noreturn]] void Refuse(j_decompress_ptr info, Release6b message)
{
    reinterpret_cast<ErrorManager*>(info->err)->refusal = message;
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void EmitMessage(j_common_ptr, int) {}

void OutputMessage(j_common_ptr) {}

void FormatMessage(j_common_ptr, char* buffer)
{
    buffer[0] = '\0';
}

void ResetErrorManager(j_common_ptr common)
{
    common->err->msg_code = 0;
    common->err->num_warnings = 0;
}

// libjpeg-turbo loads the standard tables into every slot still empty when
// decoding starts (for motion JPEG); release 6b leaves the slots empty. A
// marked table without codes in each keeps the standard ones out.
void MarkUndefinedTables(j_decompress_ptr info)
{
    for (JHUFF_TBL** slots : {info->dc_huff_tbl_ptrs, info->ac_huff_tbl_ptrs})
        for (int i = 0; i < NUM_HUFF_TBLS; ++i) {
            if (slots[i])
                continue;
            slots[i] = jpeg_alloc_huff_table(reinterpret_cast<j_common_ptr>(info));
            std::memset(slots[i]->bits, 0, sizeof slots[i]->bits);
            std::memset(slots[i]->huffval, 0, sizeof slots[i]->huffval);
            slots[i]->bits[0] = undefinedTable;
        }
}

bool Defined(JHUFF_TBL* const* slots, int index)
{
    return index >= 0 && index < NUM_HUFF_TBLS && slots[index] && slots[index]->bits[0] != undefinedTable;
}

// Release 6b's check when a scan starts: every Huffman table the scan decodes
// with was defined by the stream. A progressive scan of DC coefficients uses
// DC tables in its first pass only, one of AC coefficients AC tables only, a
// sequential scan both, component by component.
void CheckHuffmanTables(j_decompress_ptr info)
{
    const bool dcBand = info->Ss == 0;
    const bool usesDc = !info->progressive_mode || (dcBand && info->Ah == 0);
    const bool usesAc = !info->progressive_mode || !dcBand;
    for (int i = 0; i < info->comps_in_scan; ++i) {
        const jpeg_component_info* component = info->cur_comp_info[i];
        if (usesDc && !Defined(info->dc_huff_tbl_ptrs, component->dc_tbl_no))
            Refuse(info, Release6b::JERR_NO_HUFF_TABLE);
        if (usesAc && !Defined(info->ac_huff_tbl_ptrs, component->ac_tbl_no))
            Refuse(info, Release6b::JERR_NO_HUFF_TABLE);
    }
}

// Inks stored inverted, as CMYK streams in practice carry them: each channel
// times black gives blue, green, red and a spare byte.
void CmykToBlueGreenRed(std::uint8_t* p, JDIMENSION width)
{
    for (JDIMENSION x = 0; x < width; ++x, p += 4) {
        const int k = p[3];
        const std::uint8_t cyan = p[0];
        p[0] = static_cast<std::uint8_t>(p[2] * k / 255);
        p[1] = static_cast<std::uint8_t>(p[1] * k / 255);
        p[2] = static_cast<std::uint8_t>(cyan * k / 255);
        p[3] = 0;
    }
}

} // namespace

// Everything libjpeg works on, at an address that does not move.
struct JpegDecoder::Session {
    explicit Session(std::span<const std::byte> data) : source(data) {}

    jpeg_decompress_struct info{};
    ErrorManager error{};
    JpegSource source;
    jpeg_progress_mgr progress{};
    // The library's own start of the first scan, which StartFirstScan wraps.
    void (*startInputPass)(j_decompress_ptr) = nullptr;
    int checkedScan = 0;
    bool multipleScans = false;
    bool lastPass = false;
    bool cmyk = false;
    // Where the rows of the current pass go.
    std::uint8_t* first = nullptr;
    std::ptrdiff_t step = 0;

    // Safe also when creation failed: the library then has no memory to free.
    ~Session() { jpeg_destroy_decompress(&info); }
};

namespace {

using Session = JpegDecoder::Session;

Session* SessionOf(j_decompress_ptr info)
{
    return static_cast<Session*>(info->client_data);
}

// Where release 6b refuses arithmetic coding, before the scan's tables are
// latched; its Huffman check follows the library's own start of the scan.
void StartFirstScan(j_decompress_ptr info)
{
    if (info->arith_code)
        Refuse(info, Release6b::JERR_ARITH_NOTIMPL);
    Session* s = SessionOf(info);
    s->startInputPass(info);
    CheckHuffmanTables(info);
    s->checkedScan = info->input_scan_number;
    // Every module is made by now, and none has upsampled yet.
    UpsampleAsRelease6b(info);
}

// Called before each step of input. A later scan's header has been read by
// then and none of its data: the point where release 6b checks its tables.
// More scans than any valid progression can have only repeat data: stop there.
void MonitorScans(j_common_ptr common)
{
    const auto info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->input_scan_number > maxScansPerComponent * info->num_components)
        Refuse(info, Release6b::JERR_BAD_PROGRESSION);
    Session* s = SessionOf(info);
    if (s->checkedScan != 0 && info->input_scan_number != s->checkedScan) {
        s->checkedScan = info->input_scan_number;
        CheckHuffmanTables(info);
    }
}

using Phase = void (*)(Session*);

// The one return point for the library's fatal errors. A phase works only
// through the session and keeps nothing with a destructor, so the jump
// leaves no local half-changed and skips no clean-up.
bool Completed(Phase phase, Session* s)
{
    if (setjmp(s->error.jump))
        return false;
    phase(s);
    return true;
}

// From 3.0 on the library reads lossless frames, where release 6b refuses one
// at its marker, whatever would have followed.
bool AtLosslessFrame([[maybe_unused]] const jpeg_decompress_struct& info)
{
#if LIBJPEG_TURBO_VERSION_NUMBER >= 3000000
    constexpr int losslessHuffman = 0xC3;
    constexpr int losslessArithmetic = 0xCB;
    return info.master->lossless || info.unread_marker == losslessHuffman || info.unread_marker == losslessArithmetic;
#else
    return false;
#endif
}

// Release 6b's number for the failure of the phase that just jumped back.
int Release6bNumberOf(const Session& s)
{
    if (s.error.refusal)
        return int(*s.error.refusal);
    if (AtLosslessFrame(s.info))
        return int(Release6b::JERR_SOF_UNSUPPORTED);
    return Release6bNumber(s.error.pub.msg_code);
}

void Run(Phase phase, Session* s)
{
    if (!Completed(phase, s))
        RaiseJpegError(Release6bNumberOf(*s));
}

// From 3.0 on the library reads lossless and 12-bit streams too, and refuses
// them, with 8-bit rows asked for, only when decoding starts. Release 6b
// refuses any precision but 8 once the first scan header is read, right after
// its check of the frame's size. failed and libraryCode: the library's failure, if any
// (a pair rather than an optional, which GCC's optimiser takes for read uninitialised).
std::optional<Release6b> Release6bHeaderRefusal(const jpeg_decompress_struct& info, bool failed, int libraryCode)
{
    if (AtLosslessFrame(info))
        return Release6b::JERR_SOF_UNSUPPORTED;
    // The checks the library makes after the precision when the first scan header is read.
    const bool pastPrecision = !failed || libraryCode == JERR_COMPONENT_COUNT || libraryCode == JERR_BAD_SAMPLING;
    if (info.marker->saw_SOF && info.data_precision != 8 && pastPrecision)
        return Release6b::JERR_BAD_PRECISION;
    return std::nullopt;
}

// The output colour spaces the platform fills; grey only from grey or YCbCr
// streams, as release 6b converts (turbo also makes it from RGB).
bool Convertible(const jpeg_decompress_struct& info)
{
    switch (info.out_color_space) {
    case JCS_GRAYSCALE: return info.jpeg_color_space == JCS_GRAYSCALE || info.jpeg_color_space == JCS_YCbCr;
    case JCS_RGB:
    case JCS_CMYK: return true;
    default: return false;
    }
}

} // namespace

void RaiseJpegError(int release6bNumber)
{
    throw EJPEG(Messages::Format(Messages::JpegError, {release6bNumber}));
}

JpegDecoder::JpegDecoder(std::span<const std::byte> data) : session_(std::make_unique<Session>(data))
{
    Session* s = session_.get();
    s->info.err = jpeg_std_error(&s->error.pub);
    s->error.pub.error_exit = ErrorExit;
    s->error.pub.emit_message = EmitMessage;
    s->error.pub.output_message = OutputMessage;
    s->error.pub.format_message = FormatMessage;
    s->error.pub.reset_error_mgr = ResetErrorManager;
    s->progress.progress_monitor = MonitorScans;
    Run([](Session* s) {
        jpeg_create_decompress(&s->info);
        s->info.client_data = s;
        s->source.AttachTo(&s->info);
        s->info.progress = &s->progress;
        s->info.mem->max_memory_to_use = maxLibraryMemory;
        s->startInputPass = s->info.inputctl->start_input_pass;
        s->info.inputctl->start_input_pass = StartFirstScan;
    }, s);
}

JpegDecoder::~JpegDecoder() = default;

JpegHeader JpegDecoder::ReadHeader()
{
    Session* s = session_.get();
    const bool read = Completed([](Session* s) {
        jpeg_read_header(&s->info, TRUE);
        s->multipleScans = jpeg_has_multiple_scans(&s->info);
    }, s);
    if (s->error.refusal)
        RaiseJpegError(int(*s->error.refusal));
    if (const auto refusal = Release6bHeaderRefusal(s->info, !read, s->error.pub.msg_code))
        RaiseJpegError(int(*refusal));
    if (!read)
        RaiseJpegError(Release6bNumberOf(*s));
    const jpeg_decompress_struct& info = session_->info;
    return {static_cast<int>(info.image_width), static_cast<int>(info.image_height),
            info.jpeg_color_space == JCS_GRAYSCALE, session_->multipleScans};
}

JpegOutput JpegDecoder::Start(const JpegParameters& parameters)
{
    jpeg_decompress_struct& info = session_->info;
    info.scale_num = 1;
    info.scale_denom = parameters.scaleDenominator;
    info.do_block_smoothing = parameters.blockSmoothing;
    if (parameters.grayscaleOutput)
        info.out_color_space = JCS_GRAYSCALE;
    if (!Convertible(info))
        RaiseJpegError(int(Release6b::JERR_CONVERSION_NOTIMPL));
    // Four-channel output is made colour row by row, never mapped.
    const bool cmyk = info.out_color_space == JCS_CMYK;
    const bool quantize = !cmyk && (parameters.quantize || info.out_color_space == JCS_GRAYSCALE);
    if (quantize) {
        info.quantize_colors = TRUE;
        info.desired_number_of_colors = quantizedColours;
    } else if (info.out_color_space == JCS_RGB) {
        // Full-colour rows come in the byte order of a 24-bit device-independent bitmap.
        info.out_color_space = JCS_EXT_BGR;
    }
    info.dct_method = parameters.bestSpeed ? JDCT_IFAST : JDCT_FLOAT;
    info.two_pass_quantize = parameters.bestSpeed ? FALSE : TRUE;
    info.dither_mode = parameters.bestSpeed ? JDITHER_ORDERED : JDITHER_FS;
    info.buffered_image = parameters.passPerScan && session_->multipleScans;
    session_->cmyk = cmyk;

    Run([](Session* s) {
        jpeg_calc_output_dimensions(&s->info);
    }, session_.get());
    if (std::int64_t(info.output_width) * info.output_height * info.output_components > DibImage::MaxBytes)
        RaiseJpegError(int(Release6b::JERR_OUT_OF_MEMORY));
    if (!Release6bUpsamples(&info))
        RaiseJpegError(int(Release6b::JERR_FRACT_SAMPLE_NOTIMPL));
#if LIBJPEG_TURBO_VERSION_NUMBER < 2001004
    // Before 2.1.4 the library's block smoothing reaches past a picture of one
    // row of coding units and fails with "bogus virtual array access": such a
    // picture is decoded unsmoothed, as the library could not do otherwise.
    if (info.progressive_mode && info.total_iMCU_rows == 1)
        info.do_block_smoothing = FALSE;
#endif
    Run([](Session* s) {
        MarkUndefinedTables(&s->info);
        jpeg_start_decompress(&s->info);
        // A release that no longer starts the first scan through the hook would
        // decode tables that release 6b refuses: refuse the whole stream instead.
        if (s->checkedScan == 0)
            Refuse(&s->info, Release6b::JERR_NOTIMPL);
        if (s->info.buffered_image)
            jpeg_start_output(&s->info, s->info.input_scan_number);
    }, session_.get());

    JpegOutput output;
    output.width = static_cast<int>(info.output_width);
    output.height = static_cast<int>(info.output_height);
    output.kind = quantize ? JpegOutput::Indexed : cmyk ? JpegOutput::Cmyk : JpegOutput::BlueGreenRed;
    if (quantize) {
        // One row per output component: red, green, blue, or a single grey.
        const JSAMPARRAY map = info.colormap;
        const bool grey = info.out_color_components == 1;
        for (int i = 0; i < info.actual_number_of_colors; ++i)
            output.colourMap.push_back(qRgb(map[0][i], map[grey ? 0 : 1][i], map[grey ? 0 : 2][i]));
    }
    return output;
}

void JpegDecoder::ReadRows(std::uint8_t* first, std::ptrdiff_t step)
{
    session_->first = first;
    session_->step = step;
    Run([](Session* s) {
        jpeg_decompress_struct& info = s->info;
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = s->first + s->step * static_cast<std::ptrdiff_t>(info.output_scanline);
            jpeg_read_scanlines(&info, &row, 1);
            if (s->cmyk)
                CmykToBlueGreenRed(row, info.output_width);
        }
    }, session_.get());
}

int JpegDecoder::RowsRead() const
{
    return static_cast<int>(session_->info.output_scanline);
}

bool JpegDecoder::NextPass()
{
    if (!session_->info.buffered_image)
        return false;
    Run([](Session* s) {
        jpeg_finish_output(&s->info);
        s->lastPass = jpeg_input_complete(&s->info) && s->info.input_scan_number == s->info.output_scan_number;
        if (!s->lastPass)
            jpeg_start_output(&s->info, s->info.input_scan_number);
    }, session_.get());
    return !session_->lastPass;
}

void JpegDecoder::Finish()
{
    Run([](Session* s) { jpeg_finish_decompress(&s->info); }, session_.get());
}
