// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "JpegError.h"

#include <QRgb>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// What the stream's headers up to the first scan say.
struct JpegHeader {
    int width = 0;
    int height = 0;
    bool grayscale = false;
    bool multipleScans = false;
};

// The decoding parameters, in libjpeg's terms.
struct JpegParameters {
    unsigned scaleDenominator = 1;
    bool blockSmoothing = true;
    bool grayscaleOutput = false;
    // Colour-mapped output of at most 236 colours; greyscale output always is.
    bool quantize = false;
    // The fast integer DCT, one-pass quantisation and ordered dithering.
    bool bestSpeed = false;
    // A stream of several scans is decoded with one output pass per scan.
    bool passPerScan = false;
};

// The rows that decoding will deliver.
struct JpegOutput {
    // Four-channel streams come as blue, green, red and a spare byte.
    enum Kind { Indexed, BlueGreenRed, Cmyk };
    int width = 0;
    int height = 0;
    Kind kind = BlueGreenRed;
    // For indexed rows: the colour of each index.
    std::vector<QRgb> colourMap;
};

// One decompression of JPEG bytes in memory, phase by phase, with release 6b's
// answers where libjpeg-turbo gives others. It owns libjpeg's object with its
// error and source managers, made before the first library call: a fatal error
// jumps back to the one runner, which returns, and its caller raises EJPEG;
// the destructor destroys the object.
class JpegDecoder {
public:
    // The bytes must outlive the decoder; the source never reads past them.
    explicit JpegDecoder(std::span<const std::byte> data);
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    // Reads the markers up to and including the first scan header.
    JpegHeader ReadHeader();
    // Sets the parameters, checks the output against the memory limit and starts
    // decompressing; raises what release 6b raises at this point.
    JpegOutput Start(const JpegParameters& parameters);
    // Reads every row of the current output pass; row y goes to first + y * step.
    void ReadRows(std::uint8_t* first, std::ptrdiff_t step);
    // Rows delivered so far in the current output pass.
    int RowsRead() const;
    // Ends the output pass and starts the next one; false when there is none.
    bool NextPass();
    void Finish();

    // libjpeg's state, known only where the library is called.
    struct Session;

private:
    std::unique_ptr<Session> session_;
};
