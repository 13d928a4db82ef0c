// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/memo/CharacterProperties.h"
#include "frame/controls/memo/LaidOutParagraph.h"

#include <QApplication>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <private/qtextengine_p.h>

#include <array>
#include <cstring>
#include <random>

namespace {

// Pieces whose break properties look back or ahead: punctuation around spaces,
// numbers with signs, marks, joiners, flags, emoji sequences, other scripts.
const std::array pieces{
    u"word"_qs,  u" "_qs,     u"  "_qs,     u", "_qs,     u"("_qs,      u") "_qs,     u"\"quoted\" "_qs,
    u"12,5 "_qs, u"$30 "_qs,  u"-7 "_qs,    u"e\u0301"_qs, u"\u200d"_qs, u"👩\u200d💻 "_qs, u"🇯🇵🇫🇷 "_qs,
    u"日本語"_qs, u"。"_qs,    u"שלום "_qs,  u"عربي "_qs,  u"한국어 "_qs, u"—"_qs,      u"http://a.b/c "_qs,
    u"\u00a0"_qs, u"\t"_qs,    u"A "_qs,     u"xyz "_qs,   u"?! "_qs,
};

// Adds whole pieces until the length is reached, so the text may run a little past it, but a
// surrogate pair or a joined sequence inside a piece is never cut here.
QString RandomText(std::mt19937& random, int length)
{
    QString text;
    while (text.size() < length)
        text += pieces[random() % pieces.size()];
    return text;
}

struct Properties {
    explicit Properties(const QString& text) : layout(text)
    {
        layout.setCacheEnabled(true);
        // Itemizing creates the layoutData that CarryCharacterProperties fills and the tests read.
        // It leaves haveCharAttributes unset, so the properties are still to be found.
        layout.engine()->itemize();
    }
    QTextEngine& Engine() { return *layout.engine(); }
    // The first call works out the properties of the whole text, one byte for each character and
    // one more for the end. The engine owns the memory, so callers copy what must outlast it.
    const unsigned char* Whole() { return reinterpret_cast<const unsigned char*>(Engine().attributes()); }
    QTextLayout layout;
};

class CharacterPropertiesTest : public testing::Test {};

TEST_F(CharacterPropertiesTest, CarriedPropertiesAreThoseOfTheWholeNewText)
{
    std::mt19937 random(20270103);
    int carried = 0;
    for (int round = 0; round < 300; ++round) {
        const QString before = RandomText(random, 3000 + int(random() % 6000));
        Properties old(before);
        LaidOutParagraph laidOut;
        laidOut.text = before;
        laidOut.properties.assign(old.Whole(), old.Whole() + before.size() + 1);

        // An insert, a removal or a replacement, now and then near the start.
        const int at = random() % 5 == 0 ? int(random() % 300) : 300 + int(random() % (before.size() - 600));
        // At most 39 characters go, and the place lies at least 300 before the end of a text of
        // 3000 or more, so the removal stays inside the text.
        const int removed = random() % 3 == 0 ? 0 : int(random() % 40);
        const QString inserted = random() % 3 == 1 ? QString() : RandomText(random, 1 + int(random() % 12));
        const QString after = before.left(at) + inserted + before.mid(at + removed);
        SCOPED_TRACE(testing::Message() << "round " << round << ", at " << at);

        Properties carriedOver(after);
        // A refusal is a valid answer, so the round is skipped; the count after the loop keeps the
        // test from passing on refusals alone.
        if (!CarryCharacterProperties(carriedOver.Engine(), laidOut, at))
            continue;
        ++carried;
        ASSERT_TRUE(carriedOver.Engine().layoutData->haveCharAttributes);
        // Read straight from the engine's memory, so that no call can work the properties out anew
        // before they are compared. The bytes mean something only once haveCharAttributes is set,
        // hence the assertion before.
        const unsigned char* carriedProperties =
            reinterpret_cast<const unsigned char*>(carriedOver.Engine().layoutData->memory);
        Properties whole(after);
        const unsigned char* wholeProperties = whole.Whole();
        for (qsizetype i = 0; i <= after.size(); ++i)
            ASSERT_EQ(int(carriedProperties[i]), int(wholeProperties[i])) << "at character " << i;
    }
    // Most edits find a place to start on either side.
    EXPECT_GT(carried, 150);
}

TEST_F(CharacterPropertiesTest, TextWithoutAPlaceToStartIsLeftToTheWholeParagraph)
{
    // Far from either end: no start within reach.
    const QString before = QString(u"日本語の文章。"_qs).repeated(3000);
    Properties old(before);
    LaidOutParagraph laidOut;
    laidOut.text = before;
    laidOut.properties.assign(old.Whole(), old.Whole() + before.size() + 1);
    // The sentence has 7 characters, so the text has 21000 and the insertion falls in its middle,
    // between two sentences.
    const QString after = before.left(10500) + u"挿入"_qs + before.mid(10500);
    Properties carriedOver(after);
    EXPECT_FALSE(CarryCharacterProperties(carriedOver.Engine(), laidOut, 10500));
    // The flag must stay unset after a refusal: attributes() takes the memory as finished once it
    // is set, and would otherwise not compute the whole paragraph.
    EXPECT_FALSE(carriedOver.Engine().layoutData->haveCharAttributes);
}

} // namespace
