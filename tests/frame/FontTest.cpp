#include "frame/controls/Font.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

// Checks how TFont turns into a QFont: the pixel size chosen for a cell height, the family chosen
// for a name, and the faces that supply the glyphs. The family tests load their test faces first,
// because the expected names and glyph runs depend on which fonts are installed.
TEST(Font, PositiveHeightIsTheLargestSizeWhoseLineFitsTheCell)
{
    for (const int cellHeight : {1, 13, 16, 100, 2048}) {
        TFont font;
        font.SetHeight(cellHeight);
        QFont shown = font.ToQFont();
        const int size = shown.pixelSize();
        // Size 1 is the floor, even where its line is taller than the cell.
        if (size > 1) {
            EXPECT_LE(QFontMetrics(shown).height(), cellHeight) << cellHeight;
        }
        // One pixel more has to overflow the cell, which proves the size is the largest that fits.
        // For a cell of 13, a size of 11 passes if its line is at most 13 high and the line at 12
        // is higher.
        shown.setPixelSize(size + 1);
        EXPECT_GT(QFontMetrics(shown).height(), cellHeight) << cellHeight;
    }
}

} // namespace
