// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/memo/CharacterProperties.h"

#include "frame/controls/memo/CommonLength.h"
#include "frame/controls/memo/LaidOutParagraph.h"

#include <private/qtextengine_p.h>
#include <private/qunicodetools_p.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The characters on each side of the change whose properties are computed anew
// and must agree with the old ones, and how far to look for a place to start.
constexpr int overlap = 128;
constexpr int searchLimit = 4096;
// How far ahead of a character the break rules look (a number after a sign, say).
constexpr int rulesLookAhead = 8;

// What the text engine asks of the character properties.
constexpr QUnicodeTools::CharAttributeOptions asked(QUnicodeTools::GraphemeBreaks | QUnicodeTools::LineBreaks |
                                                    QUnicodeTools::WhiteSpaces |
                                                    QUnicodeTools::HangulLineBreakTailoring);

bool LatinLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A Latin letter after a space and a Latin letter: nothing before it can change
// the breaks after it.
bool FreshStart(const QString& text, int at)
{
    return at >= 2 && at < text.size() && LatinLetter(text[at]) && text[at - 1] == u' ' && LatinLetter(text[at - 2]);
}

int FreshStartAtOrBefore(const QString& text, int at)
{
    for (int i = at; i >= 2 && i > at - searchLimit; --i)
        if (FreshStart(text, i))
            return i;
    return -1;
}

int FreshStartAtOrAfter(const QString& text, int at)
{
    for (int i = std::max(at, 2); i < text.size() && i < at + searchLimit; ++i)
        if (FreshStart(text, i))
            return i;
    return -1;
}

} // namespace

bool CarryCharacterProperties(QTextEngine& engine, const LaidOutParagraph& before, int changedAt)
{
    QTextEngine::LayoutData& data = *engine.layoutData;
    const QString& now = data.string;
    const QString& then = before.text;
    const int length = int(now.size());
    const int delta = length - int(then.size());
    if (data.haveCharAttributes || before.properties.size() != size_t(then.size()) + 1)
        return false;
    // The unchanged end, at most up to the change.
    if (changedAt > length || changedAt > then.size())
        return false;
    const int tail = int(memo::CommonSuffix(now.constData() + length, then.constData() + then.size(),
                                            size_t(std::min(length, int(then.size())) - changedAt)));
    const int changeEnd = length - tail;
    const int first = FreshStartAtOrBefore(now, changedAt - overlap);
    // Near the paragraph's start the stretch starts with it, where the rules
    // look back at nothing.
    const bool fromStart = first < 0 && changedAt - overlap < searchLimit;
    int last = FreshStartAtOrAfter(now, changeEnd + overlap);
    if ((first < 0 && !fromStart) || (last < 0 && length - changeEnd > searchLimit))
        return false;
    if (last < 0)
        last = length;

    // Computed from the space before `first` (or the start) to just past `last`,
    // with their scripts; the old properties are kept before `keptFront`.
    const int from = fromStart ? 0 : first - 1;
    const int keptFront = fromStart ? 0 : first + 1;
    const int to = std::min(length, last + 1);
    std::vector<QUnicodeTools::ScriptItem> scripts;
    for (const QScriptItem& item : data.items) {
        if (item.position >= to)
            break;
        const qsizetype start = std::max<qsizetype>(item.position, from) - from;
        if (!scripts.empty() && scripts.back().position == start)
            scripts.pop_back();
        scripts.push_back({start, QChar::Script(item.analysis.script)});
    }
    std::vector<QCharAttributes> stretch(size_t(to - from) + 1);
    QUnicodeTools::initCharAttributes(QStringView(now).mid(from, to - from), scripts.data(), qsizetype(scripts.size()),
                                      stretch.data(), asked);
    const auto* old = reinterpret_cast<const QCharAttributes*>(before.properties.data());
    const auto same = [](const QCharAttributes& a, const QCharAttributes& b) { return std::memcmp(&a, &b, 1) == 0; };
    // Where both texts agree, the stretch must give what the whole paragraph gave.
    for (int i = keptFront; i < changedAt - rulesLookAhead; ++i)
        if (!same(stretch[size_t(i - from)], old[i]))
            return false;
    for (int i = changeEnd + rulesLookAhead; i <= last && i < length; ++i)
        if (!same(stretch[size_t(i - from)], old[i - delta]))
            return false;

    // The layout keeps the properties ahead of its glyphs, in room sized by the
    // text: room for one glyph is enough. The toolkit asks room for a glyph a
    // character, which for a long paragraph clears tens of megabytes each time.
    if (!engine.ensureSpace(1))
        return false;
    auto* properties = reinterpret_cast<QCharAttributes*>(data.memory);
    std::memcpy(properties, old, size_t(keptFront));
    std::memcpy(properties + keptFront, stretch.data() + (keptFront - from), size_t(last + 1 - keptFront));
    // Past `last`, or the break at the end where the stretch reached it.
    if (last < length)
        std::memcpy(properties + last + 1, old + last + 1 - delta, size_t(length - last));
    data.haveCharAttributes = true;
    return true;
}
