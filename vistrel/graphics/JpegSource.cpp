// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "JpegSource.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr JOCTET markerPrefix = 0xFF;
constexpr JOCTET arithmeticConditioning = 0xCC;

// Markers without a length: stuffing, TEM, the restart markers, SOI and EOI.
bool StandsAlone(JOCTET code)
{
    return code == 0x00 || code == 0x01 || (code >= 0xD0 && code <= JPEG_EOI);
}

// The code bytes of the stream's DAC markers, found as the library finds
// markers: a run of FF bytes and a code; a segment's length steps over its
// contents, and entropy-coded data holds no other marker.
std::vector<std::size_t> ArithmeticConditioningCodes(const JOCTET* data, std::size_t size)
{
    std::vector<std::size_t> codes;
    std::size_t i = 0;
    while (i < size) {
        const auto* next = static_cast<const JOCTET*>(std::memchr(data + i, markerPrefix, size - i));
        if (!next)
            break;
        i = std::size_t(next - data);
        while (i < size && data[i] == markerPrefix)
            ++i;
        if (i >= size)
            break;
        const JOCTET code = data[i++];
        if (StandsAlone(code))
            continue;
        if (code == arithmeticConditioning)
            codes.push_back(i - 1);
        if (i + 2 > size)
            break;
        i += std::size_t(data[i]) << 8 | data[i + 1];
    }
    return codes;
}

JpegSource* SourceOf(j_decompress_ptr info)
{
    return reinterpret_cast<JpegSource*>(info->src);
}

} // namespace

JpegSource::JpegSource(std::span<const std::byte> data)
    : data_(reinterpret_cast<const JOCTET*>(data.data())), size_(data.size()),
      relabelled_(ArithmeticConditioningCodes(data_, size_))
{
    pub_.init_source = Init;
    pub_.fill_input_buffer = Fill;
    pub_.skip_input_data = Skip;
    pub_.resync_to_restart = jpeg_resync_to_restart;
    pub_.term_source = Term;
}

void JpegSource::AttachTo(j_decompress_ptr info)
{
    static_assert(offsetof(JpegSource, pub_) == 0, "the library's source manager leads");
    info->src = &pub_;
}

void JpegSource::ServeFrom(std::size_t offset)
{
    static const JOCTET commentCode = JPEG_COM;
    const auto next = std::lower_bound(relabelled_.begin(), relabelled_.end(), offset);
    if (next != relabelled_.end() && *next == offset) {
        pub_.next_input_byte = &commentCode;
        pub_.bytes_in_buffer = 1;
        served_ = offset + 1;
        return;
    }
    served_ = next == relabelled_.end() ? size_ : *next;
    pub_.next_input_byte = data_ + offset;
    pub_.bytes_in_buffer = served_ - offset;
}

void JpegSource::Init(j_decompress_ptr info)
{
    JpegSource* source = SourceOf(info);
    if (source->size_ == 0)
        ERREXIT(info, JERR_INPUT_EMPTY);
    source->ended_ = false;
    source->ServeFrom(0);
}

// Once the data has run out, ends the image there, so that whatever was read
// still shows, however often the library asks again. The warning goes to the
// error manager, which drops it.
boolean JpegSource::Fill(j_decompress_ptr info)
{
    static const JOCTET endOfImage[2] = {0xFF, JPEG_EOI};
    JpegSource* source = SourceOf(info);
    if (source->served_ < source->size_ && !source->ended_) {
        source->ServeFrom(source->served_);
        return TRUE;
    }
    WARNMS(info, JWRN_JPEG_EOF);
    source->ended_ = true;
    source->pub_.next_input_byte = endOfImage;
    source->pub_.bytes_in_buffer = sizeof endOfImage;
    return TRUE;
}

void JpegSource::Skip(j_decompress_ptr info, long count)
{
    JpegSource* source = SourceOf(info);
    jpeg_source_mgr& pub = source->pub_;
    if (count <= 0)
        return;
    const auto wanted = static_cast<std::size_t>(count);
    if (wanted <= pub.bytes_in_buffer || source->ended_) {
        const std::size_t skipped = std::min(wanted, pub.bytes_in_buffer);
        pub.next_input_byte += skipped;
        pub.bytes_in_buffer -= skipped;
        return;
    }
    const std::size_t to = std::min(source->served_ - pub.bytes_in_buffer + wanted, source->size_);
    if (to < source->size_) {
        source->ServeFrom(to);
    } else {
        source->served_ = source->size_;
        pub.bytes_in_buffer = 0;
    }
}

void JpegSource::Term(j_decompress_ptr) {}
