/* SPDX-FileCopyrightText: 2026 The Vistrel developers
 *
 * SPDX-License-Identifier: MIT
 */

/* The reference for the libjpeg matrix: the picture's road (load the header, then
 * decode at the first draw) through libjpeg release 6b itself, built from its
 * archive. For each JPEG file named on standard input it prints "path stage code"
 * as tests/graphics/JpegOutcomes.cpp does: the stage is "load", "paint" or "ok",
 * the code 6b's message number (0 when none). The settings are the picture's
 * defaults on a full-colour screen; the limits on memory are the program's own. */
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "jpeglib.h"
#include "jerror.h"

/* As in vistrel/graphics: the largest pixel memory and library working memory. */
#define MAX_PIXEL_BYTES (256L << 20)
#define MAX_LIBRARY_MEMORY (512L << 20)

struct error_manager {
    struct jpeg_error_mgr pub;
    jmp_buf jump;
};

struct memory_source {
    struct jpeg_source_mgr pub;
    const JOCTET* data;
    size_t size;
};

static void error_exit(j_common_ptr info)
{
    longjmp(((struct error_manager*)info->err)->jump, 1);
}

static void emit_message(j_common_ptr info, int level)
{
    (void)info;
    (void)level;
}

static void init_source(j_decompress_ptr info)
{
    struct memory_source* source = (struct memory_source*)info->src;
    if (source->size == 0)
        ERREXIT(info, JERR_INPUT_EMPTY);
    info->src->next_input_byte = source->data;
    info->src->bytes_in_buffer = source->size;
}

/* Only once the data has run out: an end of image, as the program's source gives. */
static boolean fill_input_buffer(j_decompress_ptr info)
{
    static const JOCTET end_of_image[2] = {0xFF, JPEG_EOI};
    WARNMS(info, JWRN_JPEG_EOF);
    info->src->next_input_byte = end_of_image;
    info->src->bytes_in_buffer = 2;
    return TRUE;
}

static void skip_input_data(j_decompress_ptr info, long count)
{
    struct jpeg_source_mgr* source = info->src;
    if (count <= 0)
        return;
    if ((size_t)count > source->bytes_in_buffer)
        count = (long)source->bytes_in_buffer;
    source->next_input_byte += count;
    source->bytes_in_buffer -= (size_t)count;
}

static void term_source(j_decompress_ptr info)
{
    (void)info;
}

struct session {
    struct jpeg_decompress_struct info;
    struct error_manager error;
    struct memory_source source;
    JSAMPROW row;
};

static void create(struct session* s, const JOCTET* data, size_t size)
{
    s->info.err = jpeg_std_error(&s->error.pub);
    s->error.pub.error_exit = error_exit;
    s->error.pub.emit_message = emit_message;
    jpeg_create_decompress(&s->info);
    s->info.mem->max_memory_to_use = MAX_LIBRARY_MEMORY;
    s->source.pub.init_source = init_source;
    s->source.pub.fill_input_buffer = fill_input_buffer;
    s->source.pub.skip_input_data = skip_input_data;
    s->source.pub.resync_to_restart = jpeg_resync_to_restart;
    s->source.pub.term_source = term_source;
    s->source.data = data;
    s->source.size = size;
    s->info.src = &s->source.pub;
}

/* 0, or 6b's number for the failure of LoadFromStream. */
static int load(const JOCTET* data, size_t size)
{
    struct session s;
    if (size == 0)
        return 0;
    memset(&s, 0, sizeof s);
    if (setjmp(s.error.jump)) {
        jpeg_destroy_decompress(&s.info);
        return s.error.pub.msg_code;
    }
    create(&s, data, size);
    jpeg_read_header(&s.info, TRUE);
    jpeg_has_multiple_scans(&s.info);
    jpeg_destroy_decompress(&s.info);
    return 0;
}

/* 0, or 6b's number for the failure of the first draw. */
static int paint(const JOCTET* data, size_t size)
{
    struct session s;
    memset(&s, 0, sizeof s);
    if (setjmp(s.error.jump)) {
        free(s.row);
        jpeg_destroy_decompress(&s.info);
        return s.error.pub.msg_code;
    }
    create(&s, data, size);
    jpeg_read_header(&s.info, TRUE);
    s.info.scale_num = 1;
    s.info.scale_denom = 1;
    s.info.do_block_smoothing = TRUE;
    /* Grey output is always quantised to 236 levels. */
    if (s.info.out_color_space == JCS_GRAYSCALE) {
        s.info.quantize_colors = TRUE;
        s.info.desired_number_of_colors = 236;
    }
    s.info.dct_method = JDCT_FLOAT;
    s.info.two_pass_quantize = TRUE;
    s.info.dither_mode = JDITHER_FS;
    jpeg_calc_output_dimensions(&s.info);
    if ((double)s.info.output_width * s.info.output_height * s.info.output_components > MAX_PIXEL_BYTES)
        ERREXIT(&s.info, JERR_OUT_OF_MEMORY);
    jpeg_start_decompress(&s.info);
    s.row = malloc((size_t)s.info.output_width * (size_t)s.info.output_components);
    while (s.info.output_scanline < s.info.output_height)
        jpeg_read_scanlines(&s.info, &s.row, 1);
    jpeg_finish_decompress(&s.info);
    free(s.row);
    jpeg_destroy_decompress(&s.info);
    return 0;
}

int main(void)
{
    char path[4096];
    while (fgets(path, sizeof path, stdin)) {
        FILE* file;
        JOCTET* data;
        long size;
        int code;
        path[strcspn(path, "\n")] = '\0';
        file = fopen(path, "rb");
        if (!file || fseek(file, 0, SEEK_END) != 0 || (size = ftell(file)) < 0) {
            fprintf(stderr, "%s: cannot read\n", path);
            return 1;
        }
        rewind(file);
        data = malloc((size_t)size + 1);
        if (fread(data, 1, (size_t)size, file) != (size_t)size) {
            fprintf(stderr, "%s: cannot read\n", path);
            return 1;
        }
        fclose(file);
        if ((code = load(data, (size_t)size)) != 0)
            printf("%s load %d\n", path, code);
        else if ((code = paint(data, (size_t)size)) != 0)
            printf("%s paint %d\n", path, code);
        else
            printf("%s ok 0\n", path);
        free(data);
    }
    return 0;
}
