// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "JpegUpsampling.h"

#include "LibjpegInternals.h"

#include <algorithm>

namespace {

// Makes the output rows of one component's row group from its input rows.
using PlaneMethod = void (*)(j_decompress_ptr info, const jpeg_component_info& component, int hExpand,
                             int vExpand, JSAMPARRAY input, JSAMPARRAY* output);

struct Upsampler {
    jpeg_upsampler pub;
    // Per component: full-size rows, or for a full-size plane its input rows.
    JSAMPARRAY colour[MAX_COMPONENTS];
    PlaneMethod methods[MAX_COMPONENTS];
    int rowGroupHeight[MAX_COMPONENTS];
    int hExpand[MAX_COMPONENTS];
    int vExpand[MAX_COMPONENTS];
    // Rows of colour not yet converted, counted from its top; and rows left in the picture.
    int nextRowOut;
    JDIMENSION rowsToGo;
};

Upsampler* UpsamplerOf(j_decompress_ptr info)
{
    return reinterpret_cast<Upsampler*>(info->upsample);
}

void FullSize(j_decompress_ptr, const jpeg_component_info&, int, int, JSAMPARRAY input, JSAMPARRAY* output)
{
    *output = input;
}

// Each sample repeated hExpand times across and each row vExpand times down.
void Repeated(j_decompress_ptr info, const jpeg_component_info&, int hExpand, int vExpand, JSAMPARRAY input,
              JSAMPARRAY* output)
{
    for (int in = 0, out = 0; out < info->max_v_samp_factor; ++in, out += vExpand) {
        const JSAMPLE* from = input[in];
        JSAMPLE* to = (*output)[out];
        for (JDIMENSION x = 0; x < info->output_width; x += JDIMENSION(hExpand), ++from)
            for (int h = 0; h < hExpand; ++h)
                to[x + JDIMENSION(h)] = *from;
        if (vExpand > 1)
            jcopy_sample_rows(*output, out, *output, out + 1, vExpand - 1, info->output_width);
    }
}

// Half the columns: each output sample three quarters the nearer input sample, one quarter the further.
void SmoothedAcross(j_decompress_ptr info, const jpeg_component_info& component, int, int, JSAMPARRAY input,
                    JSAMPARRAY* output)
{
    for (int row = 0; row < info->max_v_samp_factor; ++row) {
        const JSAMPLE* in = input[row];
        JSAMPLE* out = (*output)[row];
        const JDIMENSION last = component.downsampled_width - 1;
        for (JDIMENSION x = 0; x <= last; ++x) {
            const int near = in[x] * 3;
            out[2 * x] = JSAMPLE(x == 0 ? in[x] : (near + in[x - 1] + 1) >> 2);
            out[2 * x + 1] = JSAMPLE(x == last ? in[x] : (near + in[x + 1] + 2) >> 2);
        }
    }
}

// Half the columns and half the rows: the same weights in both directions, with
// the row above or below as the further one (the library supplies both).
void SmoothedBoth(j_decompress_ptr info, const jpeg_component_info& component, int, int, JSAMPARRAY input,
                  JSAMPARRAY* output)
{
    for (int in = 0, out = 0; out < info->max_v_samp_factor; ++in)
        for (int v = 0; v < 2; ++v) {
            const JSAMPLE* nearer = input[in];
            const JSAMPLE* further = input[v == 0 ? in - 1 : in + 1];
            JSAMPLE* to = (*output)[out++];
            const JDIMENSION last = component.downsampled_width - 1;
            const auto column = [&](JDIMENSION x) { return nearer[x] * 3 + further[x]; };
            for (JDIMENSION x = 0; x <= last; ++x) {
                const int here = column(x);
                to[2 * x] = JSAMPLE(x == 0 ? (here * 4 + 8) >> 4 : (here * 3 + column(x - 1) + 8) >> 4);
                to[2 * x + 1] = JSAMPLE(x == last ? (here * 4 + 7) >> 4 : (here * 3 + column(x + 1) + 7) >> 4);
            }
        }
}

void NotNeeded(j_decompress_ptr, const jpeg_component_info&, int, int, JSAMPARRAY, JSAMPARRAY* output)
{
    *output = nullptr;
}

void StartPass(j_decompress_ptr info)
{
    Upsampler* upsampler = UpsamplerOf(info);
    upsampler->nextRowOut = info->max_v_samp_factor;
    upsampler->rowsToGo = info->output_height;
}

// One row group of every component upsampled, then handed row by row to the
// library's colour conversion, as far as the caller has room.
void Upsample(j_decompress_ptr info, JSAMPIMAGE input, JDIMENSION* inRowGroup, JDIMENSION, JSAMPARRAY output,
              JDIMENSION* outRow, JDIMENSION outRowsAvailable)
{
    Upsampler* upsampler = UpsamplerOf(info);
    if (upsampler->nextRowOut >= info->max_v_samp_factor) {
        for (int i = 0; i < info->num_components; ++i) {
            const JSAMPARRAY rows = input[i] + *inRowGroup * JDIMENSION(upsampler->rowGroupHeight[i]);
            upsampler->methods[i](info, info->comp_info[i], upsampler->hExpand[i], upsampler->vExpand[i], rows,
                                  &upsampler->colour[i]);
        }
        upsampler->nextRowOut = 0;
    }
    JDIMENSION rows = JDIMENSION(info->max_v_samp_factor - upsampler->nextRowOut);
    rows = std::min({rows, upsampler->rowsToGo, outRowsAvailable - *outRow});
    info->cconvert->color_convert(info, upsampler->colour, JDIMENSION(upsampler->nextRowOut), output + *outRow,
                                  int(rows));
    *outRow += rows;
    upsampler->rowsToGo -= rows;
    upsampler->nextRowOut += int(rows);
    if (upsampler->nextRowOut >= info->max_v_samp_factor)
        ++*inRowGroup;
}

// The samples of one component in a row group, across or down, after scaling.
int GroupSize(j_decompress_ptr info, const jpeg_component_info& component, int samplingFactor)
{
    return samplingFactor * ScaledSize(component) / MinScaledSize(info);
}

bool HalfTheRows(j_decompress_ptr info, const jpeg_component_info& component)
{
    return component.component_needed && GroupSize(info, component, component.h_samp_factor) == info->max_h_samp_factor
           && GroupSize(info, component, component.v_samp_factor) * 2 == info->max_v_samp_factor;
}

} // namespace

void UpsampleAsRelease6b(j_decompress_ptr info)
{
    // Without a plane of half the rows, without smoothing, or at the smallest
    // scale, the library upsamples as release 6b does.
    if (info->raw_data_out || !info->do_fancy_upsampling || MinScaledSize(info) <= 1
        || std::none_of(info->comp_info, info->comp_info + info->num_components,
                        [info](const jpeg_component_info& c) { return HalfTheRows(info, c); }))
        return;
    const int maxColumns = info->max_h_samp_factor;
    const int maxRows = info->max_v_samp_factor;

    const auto common = reinterpret_cast<j_common_ptr>(info);
    auto* upsampler = static_cast<Upsampler*>(info->mem->alloc_small(common, JPOOL_IMAGE, sizeof(Upsampler)));
    // The methods for other sample sizes that later releases declare stay empty.
    *upsampler = {};
    upsampler->pub.start_pass = StartPass;
    upsampler->pub.upsample = Upsample;
    upsampler->pub.need_context_rows = info->upsample->need_context_rows;
    const auto width = JDIMENSION(jround_up(long(info->output_width), long(maxColumns)));
    for (int i = 0; i < info->num_components; ++i) {
        const jpeg_component_info& c = info->comp_info[i];
        const int columns = GroupSize(info, c, c.h_samp_factor);
        const int rows = GroupSize(info, c, c.v_samp_factor);
        upsampler->rowGroupHeight[i] = rows;
        upsampler->hExpand[i] = maxColumns / columns;
        upsampler->vExpand[i] = maxRows / rows;
        upsampler->colour[i] = nullptr;
        const bool smooth = c.downsampled_width > 2;
        if (!c.component_needed)
            upsampler->methods[i] = NotNeeded;
        else if (columns == maxColumns && rows == maxRows)
            upsampler->methods[i] = FullSize;
        else if (smooth && columns * 2 == maxColumns && rows == maxRows)
            upsampler->methods[i] = SmoothedAcross;
        else if (smooth && columns * 2 == maxColumns && rows * 2 == maxRows)
            upsampler->methods[i] = SmoothedBoth;
        else
            upsampler->methods[i] = Repeated;
        if (upsampler->methods[i] != FullSize && upsampler->methods[i] != NotNeeded)
            upsampler->colour[i] = info->mem->alloc_sarray(common, JPOOL_IMAGE, width, JDIMENSION(maxRows));
    }
    info->upsample = &upsampler->pub;
}

bool Release6bUpsamples(j_decompress_ptr info)
{
    const int smallest = MinScaledSize(info);
    // Grey output needs the first component only; the library marks the
    // others unneeded only when decompression starts.
    const int needed = info->out_color_space == JCS_GRAYSCALE ? 1 : info->num_components;
    for (int i = 0; i < needed; ++i) {
        const jpeg_component_info& c = info->comp_info[i];
        int size = smallest;
        while (size < DCTSIZE && c.h_samp_factor * size * 2 <= info->max_h_samp_factor * smallest
               && c.v_samp_factor * size * 2 <= info->max_v_samp_factor * smallest)
            size *= 2;
        const int columns = c.h_samp_factor * size / smallest;
        const int rows = c.v_samp_factor * size / smallest;
        if (info->max_h_samp_factor % columns != 0 || info->max_v_samp_factor % rows != 0)
            return false;
    }
    return true;
}
