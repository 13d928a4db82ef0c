// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "Canvas.h"
#include "DibImage.h"
#include "Graphic.h"

#include <QRgb>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// pf15bit: 16 bits per pixel, five each for red, green and blue.
enum TPixelFormat { pf1bit, pf4bit, pf8bit, pf15bit, pf24bit, pf32bit };

int BitsPerPixelOf(TPixelFormat format);

// A device-independent bitmap picture. Copies made by Assign share the pixels
// until one of them is written to.
class TBitmap : public TGraphic {
public:
    const char* ClassName() const override { return "TBitmap"; }

    int Width() const override { return image_ ? image_->Width() : 0; }
    int Height() const override { return image_ ? image_->Height() : 0; }
    bool Empty() const override { return !image_; }
    TPixelFormat PixelFormat() const { return format_; }
    // The colours that index pixels stand for; empty above 8 bits per pixel.
    const std::vector<QRgb>& ColorTable() const;
    // Built from the colour table; null when there is none.
    const std::shared_ptr<const TPalette>& Palette() const { return palette_; }

    // Replaces the content with a white image of that format and size; not
    // white, when the caller writes every row, or whitens what it leaves.
    void NewImage(TPixelFormat format, int width, int height, std::vector<QRgb> colourTable = {}, bool white = true);
    // Makes the rows from first (counted from the top) to the bottom white.
    void WhitenRowsFrom(int first);
    // Row y counted from the top; null for an empty bitmap. Writing unshares the pixels first.
    const std::uint8_t* ScanLine(int y) const;
    std::uint8_t* ScanLine(int y);
    std::int64_t RowBytes() const { return image_ ? image_->RowBytes() : 0; }

    // Reads a device-independent bitmap that starts with its info header. The
    // content is replaced only once the whole picture has been read.
    void LoadFromStream(TStream& stream) override;
    // Loads the bitmap resource of that name; raises EResNotFound naming it as given.
    void LoadFromResourceName(std::string_view name);

    void Assign(const TBitmap& source);
    std::unique_ptr<TGraphic> Clone() const override;
    void Draw(TCanvas& canvas, const QRect& rect) override;

private:
    void Replace(std::shared_ptr<DibImage> image);

    TPixelFormat format_ = pf24bit;
    std::shared_ptr<DibImage> image_;
    std::shared_ptr<const TPalette> palette_;
};
