// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "QtPrinters.h"
#include "TestFaces.h"

#include "frame/controls/Font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace {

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
        // One pixel more must overflow the cell, which together with the check above makes the
        // size the largest that fits. At the floor of 1 only this half applies.
        shown.setPixelSize(size + 1);
        EXPECT_GT(QFontMetrics(shown).height(), cellHeight) << cellHeight;
    }
}

TEST(Font, IsTheFamilyWhereItIsInstalledElseTheStandInByName)
{
    const QString standIn = test_faces::Load(test_faces::StandIn);
    const QString japanese = test_faces::Load(test_faces::Japanese);
    ASSERT_EQ(standIn, "DejaVu Sans");
    ASSERT_FALSE(japanese.isEmpty());
    struct Case {
        QString name, shown;
    };
    const std::array<Case, 4> cases{{
        {"No Such Family", standIn},
        {"", standIn},
        {japanese, japanese},
        {standIn.toUpper(), standIn.toUpper()},
    }};
    for (const Case& c : cases) {
        TFont font;
        font.SetName(c.name.toStdString());
        const QFont shown = font.ToQFont();
        EXPECT_EQ(shown.families(), QStringList{c.shown}) << c.name.toStdString();
        // QFontInfo tells the family that was really matched, not the one asked for. It may be
        // spelt in another case, so both sides are lowered.
        EXPECT_EQ(QFontInfo(shown).family().toLower(), c.shown.toLower()) << c.name.toStdString();
    }
}

TEST(Font, CharactersTheFaceLacksComeFromAnotherFaceGlyphByGlyph)
{
    ASSERT_EQ(test_faces::Load(test_faces::StandIn), "DejaVu Sans");
    ASSERT_FALSE(test_faces::Load(test_faces::Japanese).isEmpty());
    TFont font;
    font.SetName("No Such Family");
    QTextLayout text(QString::fromUtf8("Memo1 日本語"), font.ToQFont());
    text.beginLayout();
    text.createLine();
    text.endLayout();
    // One run per face, in no particular order: the Latin text and the space, then the Japanese.
    QList<QGlyphRun> runs = text.glyphRuns();
    ASSERT_EQ(runs.size(), 2);
    // The run of 6 glyphs is "Memo1" and the space; the other holds the 3 Japanese characters.
    // Swapping puts the Latin run first, whichever came first.
    if (runs[0].glyphIndexes().size() != 6)
        std::swap(runs[0], runs[1]);
    EXPECT_EQ(runs[0].rawFont().familyName(), "DejaVu Sans");
    EXPECT_EQ(runs[0].glyphIndexes().size(), 6);
    // Which face steps in depends on the fonts installed, so the test asks only that it is another
    // one and has the character.
    EXPECT_NE(runs[1].rawFont().familyName(), "DejaVu Sans");
    EXPECT_TRUE(runs[1].rawFont().supportsCharacter(U'日'));
    EXPECT_EQ(runs[1].glyphIndexes().size(), 3);
}

} // namespace
