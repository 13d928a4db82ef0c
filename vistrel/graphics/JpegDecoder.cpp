#include "JpegDecoder.h"

#include "DibImage.h"
#include "frame/Messages.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// A valid progression sends each bit of each coefficient of a component once:
// 64 coefficients, each in a first scan and at most 13 refinement scans.
constexpr int maxScansPerComponent = 64 * 14;
constexpr int quantizedColours = 236;
// libjpeg's own working memory, the whole-image buffers of progressive streams among it.
constexpr long maxLibraryMemory = 512L << 20;

// The library's error manager with the return point of the phase running now.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// Serves the library the caller's bytes where they lie, never past their end.
struct SourceManager {
    jpeg_source_mgr pub;
    const JOCTET* data;
    std::size_t size;
};

// Fatal errors jump back to the phase that called the library; nothing else is said.
void ErrorExit(j_common_ptr common)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(common->err)->jump, 1);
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

void InitSource(j_decompress_ptr info)
{
    const auto* source = reinterpret_cast<SourceManager*>(info->src);
    if (source->size == 0)
        ERREXIT(info, JERR_INPUT_EMPTY);
    info->src->next_input_byte = source->data;
    info->src->bytes_in_buffer = source->size;
}

// Called only once the data has run out: ends the image there, so that
// whatever was read still shows, however often the library asks again. The
// warning goes to EmitMessage, which drops it.
boolean FillInputBuffer(j_decompress_ptr info)
{
    static const JOCTET endOfImage[2] = {0xFF, JPEG_EOI};
    WARNMS(info, JWRN_JPEG_EOF);
    info->src->next_input_byte = endOfImage;
    info->src->bytes_in_buffer = sizeof endOfImage;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    jpeg_source_mgr* source = info->src;
    if (count <= 0)
        return;
    const std::size_t skipped = std::min(static_cast<std::size_t>(count), source->bytes_in_buffer);
    source->next_input_byte += skipped;
    source->bytes_in_buffer -= skipped;
}

void TermSource(j_decompress_ptr) {}

// More scans than any valid progression can have only repeat data: stop there.
void LimitScans(j_common_ptr common)
{
    const auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->input_scan_number > maxScansPerComponent * info->num_components)
        ERREXIT(common, JERR_BAD_PROGRESSION);
}

} // namespace

// Everything libjpeg works on, at an address that does not move.
struct JpegDecoder::Session {
    jpeg_decompress_struct info{};
    ErrorManager error{};
    SourceManager source{};
    jpeg_progress_mgr progress{};
    bool multipleScans = false;
    bool lastPass = false;
    // Where the rows of the current pass go.
    std::uint8_t* first = nullptr;
    std::ptrdiff_t step = 0;
    JSAMPROW row = nullptr;

    // Safe also when creation failed: the library then has no memory to free.
    ~Session() { jpeg_destroy_decompress(&info); }
};

namespace {

using Session = JpegDecoder::Session;

// One function per library phase. Each sets its own return point and works
// only through the session pointer, so a jump leaves no local half-changed
// and skips no destructor.

bool CreatePhase(Session* s)
{
    if (setjmp(s->error.jump))
        return false;
    jpeg_create_decompress(&s->info);
    s->info.src = &s->source.pub;
    s->info.progress = &s->progress;
    s->info.mem->max_memory_to_use = maxLibraryMemory;
    return true;
}

bool ReadHeaderPhase(Session* s)
{
    if (setjmp(s->error.jump))
        return false;
    jpeg_read_header(&s->info, TRUE);
    s->multipleScans = jpeg_has_multiple_scans(&s->info);
    return true;
}

bool CalcOutputPhase(Session* s)
{
    if (setjmp(s->error.jump))
        return false;
    jpeg_calc_output_dimensions(&s->info);
    return true;
}

bool StartPhase(Session* s)
{
    if (setjmp(s->error.jump))
        return false;
    jpeg_start_decompress(&s->info);
    if (s->info.buffered_image)
        jpeg_start_output(&s->info, s->info.input_scan_number);
    return true;
}

bool ReadRowsPhase(Session* s)
{
    if (setjmp(s->error.jump))
        return false;
    while (s->info.output_scanline < s->info.output_height) {
        s->row = s->first + s->step * static_cast<std::ptrdiff_t>(s->info.output_scanline);
        jpeg_read_scanlines(&s->info, &s->row, 1);
    }
    return true;
}

bool NextPassPhase(Session* s)
{
    if (setjmp(s->error.jump))
        return false;
    jpeg_finish_output(&s->info);
    s->lastPass = jpeg_input_complete(&s->info) && s->info.input_scan_number == s->info.output_scan_number;
    if (!s->lastPass)
        jpeg_start_output(&s->info, s->info.input_scan_number);
    return true;
}

bool FinishPhase(Session* s)
{
    if (setjmp(s->error.jump))
        return false;
    jpeg_finish_decompress(&s->info);
    return true;
}

void Run(bool (*phase)(Session*), Session* s)
{
    if (!phase(s))
        RaiseJpegError(s->error.pub.msg_code);
}

} // namespace

void RaiseJpegError(int messageCode)
{
    throw EJPEG(Messages::Format(Messages::JpegError, {messageCode}));
}

JpegDecoder::JpegDecoder(std::span<const std::byte> data) : session_(std::make_unique<Session>())
{
    Session* s = session_.get();
    s->info.err = jpeg_std_error(&s->error.pub);
    s->error.pub.error_exit = ErrorExit;
    s->error.pub.emit_message = EmitMessage;
    s->error.pub.output_message = OutputMessage;
    s->error.pub.format_message = FormatMessage;
    s->error.pub.reset_error_mgr = ResetErrorManager;
    s->source.pub.init_source = InitSource;
    s->source.pub.fill_input_buffer = FillInputBuffer;
    s->source.pub.skip_input_data = SkipInputData;
    s->source.pub.resync_to_restart = jpeg_resync_to_restart;
    s->source.pub.term_source = TermSource;
    s->source.data = reinterpret_cast<const JOCTET*>(data.data());
    s->source.size = data.size();
    s->progress.progress_monitor = LimitScans;
    Run(CreatePhase, s);
}

JpegDecoder::~JpegDecoder() = default;

JpegHeader JpegDecoder::ReadHeader()
{
    Run(ReadHeaderPhase, session_.get());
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
    // Four-channel output is converted to colour by the caller, never mapped.
    const bool cmyk = info.out_color_space == JCS_CMYK;
    const bool quantize = !cmyk && (parameters.quantize || info.out_color_space == JCS_GRAYSCALE);
    if (!cmyk && info.out_color_space != JCS_GRAYSCALE && info.out_color_space != JCS_RGB)
        RaiseJpegError(JERR_CONVERSION_NOTIMPL);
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

    Run(CalcOutputPhase, session_.get());
    if (std::int64_t(info.output_width) * info.output_height * info.output_components > DibImage::MaxBytes)
        RaiseJpegError(JERR_OUT_OF_MEMORY);
    Run(StartPhase, session_.get());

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
    Run(ReadRowsPhase, session_.get());
}

int JpegDecoder::RowsRead() const
{
    return static_cast<int>(session_->info.output_scanline);
}

bool JpegDecoder::NextPass()
{
    if (!session_->info.buffered_image)
        return false;
    Run(NextPassPhase, session_.get());
    return !session_->lastPass;
}

void JpegDecoder::Finish()
{
    Run(FinishPhase, session_.get());
}
