// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/Color.h"
#include "frame/controls/PropertySet.h"
#include "frame/core/Object.h"

#include <QFont>
#include <functional>
#include <string>

// Font style bits as a layout names them.
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A control's font: face, height in pixels (negative: character height), style, text colour.
class TFont : public TObject {
public:
    const char* ClassName() const override { return "TFont"; }
    static const PropertySet& Properties();

    const std::string& Name() const { return name_; }
    int Height() const { return height_; }
    unsigned Style() const { return style_; }
    TColor Color() const { return color_; }

    void SetName(const std::string& name);
    void SetHeight(int height);
    void SetStyle(unsigned style);
    void SetColor(TColor color);

    QFont ToQFont() const;
    // Called after every change, so the owner can apply the font to its widget.
    std::function<void()> OnChange;

private:
    void Changed();

    // The class default, which every window starts with.
    std::string name_ = "Tahoma";
    int height_ = -11;
    unsigned style_ = 0;
    TColor color_ = clWindowText;
};
