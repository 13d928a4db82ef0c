// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/core/Object.h"

#include <QRect>
#include <functional>
#include <memory>

class TCanvas;
class TStream;

// A picture that can be drawn into a rectangle of a canvas; base of the bitmap and the JPEG picture.
class TGraphic : public TObject {
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // True when drawing the picture paints nothing.
    virtual bool Empty() const = 0;

    // A transparent picture lets what lies beneath show through one of its colours.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    // Replaces the content with the picture read from the stream's position on.
    virtual void LoadFromStream(TStream& stream) = 0;
    // Draws the whole picture scaled onto rect.
    virtual void Draw(TCanvas& canvas, const QRect& rect) = 0;
    // A new picture of the same class with the same content, which may share its data.
    virtual std::unique_ptr<TGraphic> Clone() const = 0;

    // Called whenever the content or a setting that shows changes.
    std::function<void()> OnChange;

protected:
    void Changed();

private:
    bool transparent_ = false;
};

// A new picture of class G with the content of source, as G's Assign copies it.
template <class G>
std::unique_ptr<TGraphic> CopyOf(const G& source)
{
    auto copy = std::make_unique<G>();
    copy->Assign(source);
    return copy;
}
