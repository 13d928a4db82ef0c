// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The fatal messages of libjpeg release 6b, by name, in its order: a message's
// place is its number there. Later releases insert and drop messages (the jpeg8
// interface shifts every number above 49), so numbers are mapped by name.
#define RELEASE_6B_FATAL_MESSAGES(X)                                                                               \
    X(JMSG_NOMESSAGE) X(JERR_ARITH_NOTIMPL) X(JERR_BAD_ALIGN_TYPE) X(JERR_BAD_ALLOC_CHUNK) X(JERR_BAD_BUFFER_MODE)   \
    X(JERR_BAD_COMPONENT_ID) X(JERR_BAD_DCT_COEF) X(JERR_BAD_DCTSIZE) X(JERR_BAD_HUFF_TABLE)                       \
    X(JERR_BAD_IN_COLORSPACE) X(JERR_BAD_J_COLORSPACE) X(JERR_BAD_LENGTH) X(JERR_BAD_LIB_VERSION)                  \
    X(JERR_BAD_MCU_SIZE) X(JERR_BAD_POOL_ID) X(JERR_BAD_PRECISION) X(JERR_BAD_PROGRESSION) X(JERR_BAD_PROG_SCRIPT) \
    X(JERR_BAD_SAMPLING) X(JERR_BAD_SCAN_SCRIPT) X(JERR_BAD_STATE) X(JERR_BAD_STRUCT_SIZE)                         \
    X(JERR_BAD_VIRTUAL_ACCESS) X(JERR_BUFFER_SIZE) X(JERR_CANT_SUSPEND) X(JERR_CCIR601_NOTIMPL)                    \
    X(JERR_COMPONENT_COUNT) X(JERR_CONVERSION_NOTIMPL) X(JERR_DAC_INDEX) X(JERR_DAC_VALUE) X(JERR_DHT_INDEX)       \
    X(JERR_DQT_INDEX) X(JERR_EMPTY_IMAGE) X(JERR_EMS_READ) X(JERR_EMS_WRITE) X(JERR_EOI_EXPECTED)                  \
    X(JERR_FILE_READ) X(JERR_FILE_WRITE) X(JERR_FRACT_SAMPLE_NOTIMPL) X(JERR_HUFF_CLEN_OVERFLOW)                   \
    X(JERR_HUFF_MISSING_CODE) X(JERR_IMAGE_TOO_BIG) X(JERR_INPUT_EMPTY) X(JERR_INPUT_EOF)                          \
    X(JERR_MISMATCHED_QUANT_TABLE) X(JERR_MISSING_DATA) X(JERR_MODE_CHANGE) X(JERR_NOTIMPL) X(JERR_NOT_COMPILED)   \
    X(JERR_NO_BACKING_STORE) X(JERR_NO_HUFF_TABLE) X(JERR_NO_IMAGE) X(JERR_NO_QUANT_TABLE) X(JERR_NO_SOI)          \
    X(JERR_OUT_OF_MEMORY) X(JERR_QUANT_COMPONENTS) X(JERR_QUANT_FEW_COLORS) X(JERR_QUANT_MANY_COLORS)              \
    X(JERR_SOF_DUPLICATE) X(JERR_SOF_NO_SOS) X(JERR_SOF_UNSUPPORTED) X(JERR_SOI_DUPLICATE) X(JERR_SOS_NO_SOF)      \
    X(JERR_TFILE_CREATE) X(JERR_TFILE_READ) X(JERR_TFILE_SEEK) X(JERR_TFILE_WRITE) X(JERR_TOO_LITTLE_DATA)         \
    X(JERR_UNKNOWN_MARKER) X(JERR_VIRTUAL_BUG) X(JERR_WIDTH_OVERFLOW) X(JERR_XMS_READ) X(JERR_XMS_WRITE)

#define RELEASE_6B_ENUMERATOR(name) name,
// A fatal message, its value the number release 6b gives it.
enum class Release6b : int { RELEASE_6B_FATAL_MESSAGES(RELEASE_6B_ENUMERATOR) };
#undef RELEASE_6B_ENUMERATOR

// Release 6b's number for the message the library in use raised as libraryCode;
// a message release 6b does not have keeps the library's number.
int Release6bNumber(int libraryCode);
