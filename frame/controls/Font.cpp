// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/Font.h"

#include "frame/controls/Limits.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <array>

namespace {

constexpr std::array<EnumName<unsigned>, 4> styleNames{{
    {fsBold, "fsBold"}, {fsItalic, "fsItalic"}, {fsUnderline, "fsUnderline"}, {fsStrikeOut, "fsStrikeOut"},
}};

// Character sets only select glyph repertoires; Qt picks glyphs per character itself.
constexpr std::array<EnumName<int>, 4> charsetNames{{
    {0, "ANSI_CHARSET"}, {1, "DEFAULT_CHARSET"}, {2, "SYMBOL_CHARSET"}, {128, "SHIFTJIS_CHARSET"},
}};

// The largest pixel size whose line height fits the cell height. Line heights
// grow with the size, so a binary search finds it in a few measurements.
int PixelSizeForCellHeight(QFont font, int cellHeight)
{
    int fits = 1;
    int tooBig = cellHeight + 1;
    while (tooBig - fits > 1) {
        const int size = fits + (tooBig - fits) / 2;
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cellHeight)
            fits = size;
        else
            tooBig = size;
    }
    return fits;
}

// The face that stands in for a family that is not installed, asked for by name:
// left to fontconfig, the choice would follow the locale (a Japanese face under
// ja_JP) and whatever else is installed. The package depends on it.
constexpr auto standInFamily = "DejaVu Sans";

QString InstalledFamilyOrStandIn(const std::string& name)
{
    const QString family = QString::fromStdString(name);
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive) ? family : QString(standInFamily);
}

} // namespace

const PropertySet& TFont::Properties()
{
    static const PropertySet set(nullptr, {
        property::Ignored<int>("Charset", charsetNames),
        property::Enumeration<TFont, TColor>("Color", &TFont::SetColor, ColorNames()),
        property::Integer<TFont>("Height", &TFont::SetHeight, limits::FontHeight),
        property::String<TFont>("Name", &TFont::SetName),
        property::Set<TFont>("Style", &TFont::SetStyle, styleNames),
    });
    return set;
}

void TFont::SetName(const std::string& name) { name_ = name; Changed(); }
void TFont::SetHeight(int height) { height_ = height; Changed(); }
void TFont::SetStyle(unsigned style) { style_ = style; Changed(); }
void TFont::SetColor(TColor color) { color_ = color; Changed(); }

void TFont::Changed()
{
    if (OnChange)
        OnChange();
}

QFont TFont::ToQFont() const
{
    // Characters the face lacks (Japanese ones) still come from another face, glyph by glyph.
    QFont font(InstalledFamilyOrStandIn(name_));
    // A negative height is the character height, a positive one the cell height.
    if (height_ < 0)
        font.setPixelSize(-height_);
    else if (height_ > 0)
        font.setPixelSize(PixelSizeForCellHeight(font, height_));
    font.setBold(style_ & fsBold);
    font.setItalic(style_ & fsItalic);
    font.setUnderline(style_ & fsUnderline);
    font.setStrikeOut(style_ & fsStrikeOut);
    return font;
}
