// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// How MemoLayout keeps a long paragraph's lines across an edit, working on the
// toolkit's text engine and on the fields of its plain-text layout.

#include "frame/controls/memo/MemoLayout.h"

#include "frame/controls/memo/CharacterProperties.h"
#include "frame/controls/memo/CommonLength.h"
#include "frame/controls/memo/LaidOutParagraph.h"
#include "frame/controls/memo/LinesByText.h"
#include "frame/controls/memo/PlainLayoutFields.h"
#include "frame/controls/memo/RunChanges.h"

#include <QFontMetrics>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <private/qtextengine_p.h>
#include <private/qunicodetools_p.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

// An edit keeps lines in the text engine's own line table and counts them in the
// toolkit layout's own fields; both are those of this release.
static_assert(QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0),
              "MemoLayout works on the text engine and the plain-text layout of Qt 6.4; check it against this release");

namespace {

// Characters around a change whose glyphs may depend on it: the text engine
// shapes an item at a time, where kerning and ligatures join neighbours.
constexpr int shapingContext = 8;

// A line's break is decided by the glyphs after it too, up to the end of the
// word that did not fit: a kept line needs this many whole lines after it
// before the first character that may have changed.
constexpr int linesLookedAhead = 2;

int LineEnd(const QScriptLine& line)
{
    return line.from + line.length + line.trailingSpaces;
}

// Scripts whose line breaks the toolkit finds with a dictionary, over whole runs.
bool BrokenByDictionary(unsigned script)
{
    return script == QChar::Script_Thai || script == QChar::Script_Lao || script == QChar::Script_Khmer ||
           script == QChar::Script_Myanmar;
}

// The first position whose line breaking may differ from that of the text laid
// out before, for an edit at `editAt`: the start of the first run that is no
// longer the same, or of the one before it where the change lies in its shaping
// context, or a character whose break properties changed.
int FirstChanged(const LaidOutParagraph& before, const QTextEngine& engine, int editAt)
{
    const std::vector<LaidOutParagraph::Run> runs = LaidOutParagraph::RunsOf(engine);
    for (const LaidOutParagraph::Run& run : runs)
        if (BrokenByDictionary(run.script))
            return 0;
    const int unchangedText = std::max(0, editAt - shapingContext);
    // Runs [0, same) start, end and are analysed as before, wholly before the edit.
    size_t same = 0;
    while (same + 1 < runs.size() && same + 1 < before.runs.size() && runs[same] == before.runs[same] &&
           runs[same + 1].start == before.runs[same + 1].start && runs[same + 1].start <= unchangedText)
        ++same;
    int unchanged = std::min(unchangedText, runs.empty() ? 0 : runs[same].start);
    if (same >= 1 && runs[same].start > unchangedText - shapingContext)
        unchanged = std::min(unchanged, runs[same - 1].start);
    const auto* properties = reinterpret_cast<const unsigned char*>(engine.attributes());
    if (!properties || size_t(unchanged) > before.properties.size())
        return 0;
    return int(memo::CommonPrefix(before.properties.data(), properties, size_t(unchanged)));
}

// Where the last of the lines ends, as the paragraph's bounds count it.
QFixed Bottom(const QScriptLineArray& lines)
{
    return lines.isEmpty() ? QFixed() : lines.last().y + lines.last().height();
}

// A paragraph's width as the toolkit's layout counts it: its widest line with
// the margins, or nothing while it has no lines.
qreal WidthOf(const QTextBlock& block, qreal margin)
{
    qreal widest = 0;
    const QTextLayout& layout = *block.layout();
    for (int i = 0; i < layout.lineCount(); ++i)
        widest = std::max(widest, layout.lineAt(i).naturalTextWidth() + 2 * margin);
    return widest;
}

// Whether the glyphs around `at` come out the same whether or not a shaping item
// ends there: no kerning or ligature joins the two sides. Asked again and again
// for the same few characters, so the answers are kept.
class CutCheck {
public:
    bool Harmless(const QString& text, int at, const QFont& font, const QPaintDevice* device)
    {
        const QString around = text.mid(at - shapingContext, 2 * shapingContext);
        if (around.size() != 2 * shapingContext)
            return false;
        const QString fontKey = font.key() + u'/' + QString::number(device ? device->logicalDpiY() : 0);
        if (fontKey != fontKey_ || known_.size() > maxKnown) {
            known_.clear();
            fontKey_ = fontKey;
        }
        const auto known = known_.constFind(around);
        if (known != known_.cend())
            return *known;
        const bool harmless = Positions(around, font, device, false) == Positions(around, font, device, true);
        known_.insert(around, harmless);
        return harmless;
    }

private:
    static constexpr qsizetype maxKnown = 65536;

    // Every caret position of the characters laid out on one line, cut in the middle or not.
    static std::vector<qreal> Positions(const QString& text, const QFont& font, const QPaintDevice* device, bool cut)
    {
        QTextLayout layout(text, font, device);
        QTextOption oneLine;
        oneLine.setWrapMode(QTextOption::NoWrap);
        oneLine.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(oneLine);
        if (cut)
            layout.setFormats({QTextLayout::FormatRange{shapingContext, shapingContext, QTextCharFormat()}});
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(QFIXED_MAX / 2);
        layout.endLayout();
        std::vector<qreal> positions;
        for (int i = 0; i <= text.size(); ++i)
            positions.push_back(line.cursorToX(i));
        positions.push_back(line.naturalTextWidth());
        return positions;
    }

    QHash<QString, bool> known_;
    QString fontKey_;
};

CutCheck& Cuts()
{
    static CutCheck cuts;
    return cuts;
}

// The first place after a line's end where the toolkit's line breaking stops
// looking: the end of the word that did not fit on the line.
int LookedAtUpTo(const unsigned char* properties, int length, int lineEnd)
{
    const auto* attributes = reinterpret_cast<const QCharAttributes*>(properties);
    int at = lineEnd + 1;
    while (at < length && !attributes[at].lineBreak && !attributes[at].whiteSpace)
        ++at;
    return std::min(at, length);
}

// Whether a position lies past the first word of its line and before its last:
// where a word starts an item, the toolkit's line breaking reads the glyph before
// it from the wrong item, which counts (as the line's right bearing) where the
// line ends at that word, so a cut moved to or from a line's first or last word
// can change the line.
bool WellInsideItsLine(const QScriptLineArray& lines, const unsigned char* properties, int length, int at)
{
    const auto* attributes = reinterpret_cast<const QCharAttributes*>(properties);
    const auto after = std::upper_bound(lines.begin(), lines.end(), at,
                                        [](int position, const QScriptLine& line) { return position < line.from; });
    if (after == lines.begin() || at <= 0 || at >= length)
        return false;
    const QScriptLine& line = *(after - 1);
    const int firstWordEnd = LookedAtUpTo(properties, length, line.from);
    int lastWordStart = line.from + line.length;
    while (lastWordStart > line.from && !attributes[lastWordStart - 1].whiteSpace && !attributes[lastWordStart].lineBreak)
        --lastWordStart;
    return at > firstWordEnd + 1 && at < lastWordStart - 1;
}

// Whether a shaping run starts within [from, to]. Where one starts in the word
// that a line could not take, the toolkit's line breaking measures the line's
// right bearing with a glyph read from the wrong item, which only the
// paragraph's own items give again.
bool RunStartsWithin(const std::vector<LaidOutParagraph::Run>& runs, int from, int to)
{
    const auto run = std::lower_bound(runs.begin(), runs.end(), from,
                                      [](const LaidOutParagraph::Run& r, int position) { return r.start < position; });
    return run != runs.end() && run->start <= to;
}

// Whether the toolkit's line breaking could read a glyph from the wrong item
// for a line of this text: a run starts in the word after it.
bool WordAfterStartsARun(const std::vector<LaidOutParagraph::Run>& runs, const unsigned char* properties, int length,
                         const QScriptLine& line)
{
    return RunStartsWithin(runs, LineEnd(line), LookedAtUpTo(properties, length, LineEnd(line)));
}

// One line of a paragraph, from `start` on, broken in a layout of its own over
// the characters around it, whose shaping items are cut where the paragraph's
// are: the shaping of those few characters instead of the paragraph's items
// of 4,096 around them. None where that layout's runs do not read as the
// paragraph's, or the break looked further than the characters it was given.
std::optional<QScriptLine> BreakAlone(const QTextEngine& paragraph, const std::vector<LaidOutParagraph::Run>& runs,
                                      int start, qreal width, const QTextOption& option, const QPaintDevice* device)
{
    const QString& text = paragraph.layoutData->string;
    const int length = int(text.size());
    const int from = start - shapingContext;
    const auto holding = [&](int at) {
        return std::upper_bound(runs.begin(), runs.end(), at,
                                [](int position, const LaidOutParagraph::Run& run) { return position < run.start; }) -
               1;
    };
    for (int reach = 256; from >= 0 && reach <= 2048; reach *= 2) {
        const int to = std::min(length, start + reach);
        // The paragraph's runs over the stretch, all in one format.
        const auto first = holding(from);
        const auto last = holding(to - 1);
        if (std::any_of(first, last + 1, [&](const LaidOutParagraph::Run& run) { return run.format != first->format; }))
            return std::nullopt;
        QList<QTextLayout::FormatRange> cuts;
        for (auto run = first + 1; run <= last; ++run)
            cuts.append({run->start - from, to - run->start, QTextCharFormat()});
        const QScriptItem& item = *std::find_if(paragraph.layoutData->items.begin(), paragraph.layoutData->items.end(),
                                                [&](const QScriptItem& i) { return i.position == first->start; });
        QTextLayout alone(text.mid(from, to - from), paragraph.font(item), device);
        alone.setTextOption(option);
        alone.setFormats(cuts);
        QTextEngine& engine = *alone.engine();
        engine.itemize();
        std::vector<LaidOutParagraph::Run> own = LaidOutParagraph::RunsOf(engine);
        if (own.size() != size_t(last - first + 1))
            return std::nullopt;
        for (std::size_t i = 0; i < own.size(); ++i) {
            LaidOutParagraph::Run theirs = *(first + std::ptrdiff_t(i));
            theirs.start = std::max(theirs.start - from, 0);
            theirs.format = own[i].format;
            if (!(own[i] == theirs))
                return std::nullopt;
        }
        alone.beginLayout();
        // The characters before `start`, which are there only for their shaping.
        QScriptLine lead;
        lead.length = shapingContext;
        engine.lines.append(lead);
        QTextLine line = alone.createLine();
        if (!line.isValid())
            return std::nullopt;
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        QScriptLine broken = engine.lines.at(line.lineNumber());
        const int lookedAt = LookedAtUpTo(reinterpret_cast<const unsigned char*>(engine.attributes()), to - from,
                                          LineEnd(broken)) + shapingContext;
        alone.endLayout();
        if (WordAfterStartsARun(own, reinterpret_cast<const unsigned char*>(engine.attributes()), to - from, broken))
            return std::nullopt;
        if (to == length || lookedAt < to - from) {
            broken.from += from;
            return broken;
        }
    }
    return std::nullopt;
}

} // namespace

bool MemoLayout::KeepsLines()
{
    return true;
}

void MemoLayout::Remember(const QTextBlock& block)
{
    if (LaidOutParagraph::Of(block))
        LaidOutParagraph::RememberLines(block);
    else
        LaidOutParagraph::Remember(block);
}

void MemoLayout::Forget(QTextBlock& block)
{
    LaidOutParagraph::Forget(block);
}

// The toolkit layout's own fields, where they read as this release lays them out.
PlainLayoutFields* MemoLayout::Fields() const
{
    auto& layout = *static_cast<QAbstractTextDocumentLayoutPrivate*>(d_ptr.data());
    PlainLayoutFields& fields = PlainLayoutFields::In(layout);
    const bool readable = layout.document == document() && fields.cursorWidth == cursorWidth() &&
                          fields.blockCount >= 1 && fields.maximumWidthBlockNumber >= 0;
    return readable ? &fields : nullptr;
}

// The document's width as the toolkit's layout keeps it after laying out a
// paragraph: the widest paragraph's, looked for again when the widest narrows.
void MemoLayout::CountWidth(const QTextBlock& block, bool& sizeChanged)
{
    PlainLayoutFields& fields = *Fields();
    const qreal margin = document()->documentMargin();
    const qreal width = WidthOf(block, margin);
    if (width > fields.maximumWidth) {
        fields.maximumWidth = width;
        fields.maximumWidthBlockNumber = block.blockNumber();
        sizeChanged = true;
    } else if (block.blockNumber() == fields.maximumWidthBlockNumber && width < fields.maximumWidth) {
        fields.maximumWidth = 0;
        QTextBlock widest;
        for (QTextBlock other = document()->firstBlock(); other.isValid(); other = other.next()) {
            const qreal otherWidth = WidthOf(other, margin);
            if (otherWidth > fields.maximumWidth) {
                fields.maximumWidth = otherWidth;
                widest = other;
            }
        }
        if (widest.isValid()) {
            fields.maximumWidthBlockNumber = widest.blockNumber();
            sizeChanged = true;
        }
    }
}

// Breaks the paragraph's lines anew from the last line that its edit from
// `editAt` on cannot have moved, as the toolkit's own layout of the whole
// paragraph would, until its lines start where the old ones did and read the same
// glyphs, from where the old lines are taken on. Whether it laid the paragraph
// out; otherwise the toolkit's layout must.
bool MemoLayout::RelayoutAfterEdit(const QTextBlock& block, int editAt, bool withinOne)
{
    PlainLayoutFields* readable = Fields();
    if (!withinOne || !readable || document()->blockCount() != readable->blockCount)
        return false;
    PlainLayoutFields& fields = *readable;
    const LaidOutParagraph* before = LaidOutParagraph::Of(block);
    QTextLayout& layout = *block.layout();
    QTextEngine& engine = *layout.engine();
    const QTextOption option = document()->defaultTextOption();
    const qreal margin = document()->documentMargin();
    qreal width = fields.width > 0 ? fields.width : qreal(INT_MAX);
    width -= 2 * margin;
    if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        width -= QFontMetrics(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));
    if (!before || !block.isVisible() || !before->SameSettings(block))
        return false;
    // A new preedit takes the lines away before the change is announced.
    const QScriptLineArray linesBefore = engine.lines.isEmpty() ? before->lines : engine.lines;
    if (linesBefore.size() <= linesLookedAhead ||
        linesBefore.at(0).width != QFixed::fromReal(std::min(width, qreal(QFIXED_MAX))))
        return false;

    layout.setTextOption(option);
    engine.itemize();
    const std::vector<LaidOutParagraph::Run> runs = LaidOutParagraph::RunsOf(engine);
    // Tabs, objects and line separators get their widths as the line that
    // holds them is laid out, which a line kept is not.
    if (std::any_of(runs.begin(), runs.end(), [](const LaidOutParagraph::Run& run) {
            return BrokenByDictionary(run.script) || run.flags >= QScriptAnalysis::LineOrParagraphSeparator;
        }))
        return false;
    // The first character of the layout's text (the preedit included) that differs,
    // where the paragraph was edited at all, and where its layout formats differ.
    const QString& now = engine.layoutData->string;
    const QString& then = before->text;
    const int length = int(now.size());
    const int delta = length - int(then.size());
    int at = int(memo::CommonPrefix(now.constData(), then.constData(), size_t(std::min(now.size(), then.size()))));
    if (block.revision() != before->revision)
        at = std::min(at, editAt);
    at = std::min(at, before->FormatsChangedFrom(layout));
    CarryCharacterProperties(engine, *before, at);
    const int changed = FirstChanged(*before, engine, at);
    // Keep each line that ends, with the lines it looked ahead to, before the change.
    const auto reaching = std::upper_bound(linesBefore.begin(), linesBefore.end(), changed,
                                           [](int position, const QScriptLine& line) { return position < LineEnd(line); });
    const int kept = std::max(0, int(reaching - linesBefore.begin()) - linesLookedAhead);

    // Past the change, and past the last character whose break properties
    // differ from the old ones, lines that start where old ones did read the same
    // text with the same properties; they read the same glyphs where the shaping
    // items around them are the old ones too, or differ only by harmless cuts.
    // The layout keeps the properties beside its glyphs, which move as lines are broken.
    const auto propertiesNow = [&engine] { return reinterpret_cast<const unsigned char*>(engine.attributes()); };
    const unsigned char* properties = propertiesNow();
    const unsigned char* propertiesBefore = before->properties.data();
    const int sameEnd = int(memo::CommonSuffix(now.constData() + length, then.constData() + then.size(),
                                               size_t(std::min(length, int(then.size())) - at)));
    const int samePropertiesEnd = int(memo::CommonSuffix(properties + length + 1, propertiesBefore + then.size() + 1,
                                                         size_t(std::min(length, int(then.size())) + 1)));
    const int settled = std::max(length - sameEnd + shapingContext, length + 1 - samePropertiesEnd);
    const QFont font(document()->defaultFont(), paintDevice());
    const RunChanges changes(before->runs, runs, int(then.size()), length, at, settled - shapingContext, delta,
                             [&](int cut, int place, bool placeInNewText) {
                                 const bool inside =
                                     placeInNewText ? WellInsideItsLine(engine.lines, propertiesNow(), length, place)
                                                    : WellInsideItsLine(linesBefore, propertiesBefore,
                                                                        int(then.size()), place);
                                 return cut >= shapingContext && inside &&
                                        Cuts().Harmless(now, cut, font, paintDevice());
                             });
    // The last place an old line's breaking looked at, with the shaping context.
    const auto lookedAt = [&](const QScriptLine& line) {
        return LookedAtUpTo(propertiesBefore, int(then.size()), LineEnd(line)) + shapingContext;
    };
    // Whether an old line, taken as it was, reads what it read before.
    const auto sameAsBefore = [&](const QScriptLine& line) {
        const int from = line.from + delta;
        return from >= settled && !changes.Touch(from - shapingContext, lookedAt(line) + delta) &&
               !WordAfterStartsARun(before->runs, propertiesBefore, int(then.size()), line);
    };
    // Whether a line of `text`, taken to start at `start`, reads there what it read where it was.
    const auto readsAlike = [&](const QScriptLine& line, const QString& text, const unsigned char* itsProperties,
                                int start) {
        const int textLength = int(text.size());
        const int lineTo = LookedAtUpTo(itsProperties, textLength, LineEnd(line)) + shapingContext;
        const int lineFrom = line.from - shapingContext;
        const int from = start - shapingContext;
        const int lineEnd = std::min(lineTo, textLength);
        const int to = std::min(from + (lineTo - lineFrom), length);
        const std::vector<LaidOutParagraph::Run>& itsRuns = &text == &now ? runs : before->runs;
        if (lineFrom < 0 || from < 0 || to - from != lineEnd - lineFrom ||
            WordAfterStartsARun(itsRuns, itsProperties, textLength, line) ||
            !std::equal(now.constData() + from, now.constData() + to, text.constData() + lineFrom) ||
            !std::equal(propertiesNow() + from, propertiesNow() + to + 1, itsProperties + lineFrom))
            return false;
        return &text == &now ? changes.ShapedAlikeNow(lineFrom, lineEnd, from)
                             : changes.ShapedAlike(lineFrom, lineEnd, from);
    };
    // Where lines broken anew do not soon start where old ones did, the old
    // lines are looked through for each new one.
    std::optional<LinesByText> linesByText;
    std::unordered_map<std::uint64_t, int> brokenAnew;
    constexpr int brokenBeforeLookingThrough = 8;
    int brokenSinceTaken = 0;

    engine.lines = linesBefore;
    engine.lines.resize(kept);
    qreal height = 0;
    if (kept > 0) {
        const QTextLine lastKept = layout.lineAt(kept - 1);
        height = lastKept.y() + lastKept.height() + (lastKept.leading() < 0 ? std::ceil(lastKept.leading()) : 0);
    }
    const auto placed = [&](QTextLine line) {
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
    };
    int taken = kept;
    // As the start of a layout leaves it, with the kept lines in place.
    engine.layoutData->layoutState = QTextEngine::InLayout;
    for (;;) {
        const int start = engine.lines.isEmpty() ? 0 : LineEnd(engine.lines.constLast());
        auto old = std::lower_bound(linesBefore.begin(), linesBefore.end(), start - delta,
                                    [](const QScriptLine& line, int from) { return line.from < from; });
        const auto append = [&](const QScriptLine& broken, int from) {
            QScriptLine line = broken;
            line.from = from;
            engine.lines.append(line);
            placed(layout.lineAt(int(engine.lines.size()) - 1));
        };
        const auto take = [&](const QScriptLine& old, int from) {
            append(old, from);
            ++taken;
            brokenSinceTaken = 0;
        };
        if (brokenSinceTaken >= brokenBeforeLookingThrough && !linesByText)
            linesByText.emplace(linesBefore, then);
        if (start > 0 && old != linesBefore.end() && old->from + delta == start && sameAsBefore(*old)) {
            for (; old != linesBefore.end() && sameAsBefore(*old); ++old)
                take(*old, old->from + delta);
            continue;
        }
        if (linesByText && start > 0 && start < length) {
            const std::uint64_t key = LinesByText::Key(now, start);
            std::optional<QScriptLine> alike;
            if (const auto earlier = brokenAnew.find(key);
                earlier != brokenAnew.end() && readsAlike(engine.lines.at(earlier->second), now, propertiesNow(), start))
                alike = engine.lines.at(earlier->second);
            else
                linesByText->StartingAs(now, start, [&](int index) {
                    if (readsAlike(linesBefore.at(index), then, propertiesBefore, start))
                        alike = linesBefore.at(index);
                    return alike.has_value();
                });
            if (alike) {
                take(*alike, start);
                continue;
            }
        }
        if (start < length) {
            if (const std::optional<QScriptLine> alone = BreakAlone(engine, runs, start, width, option, paintDevice())) {
                if (linesByText)
                    brokenAnew[LinesByText::Key(now, start)] = int(engine.lines.size());
                append(*alone, start);
                ++brokenSinceTaken;
                continue;
            }
        }
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        ++brokenSinceTaken;
        if (linesByText)
            brokenAnew[LinesByText::Key(now, start)] = line.lineNumber();
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        placed(line);
    }
    layout.endLayout();
    linesKept_ = taken;

    const int lineCountBefore = document()->lineCount();
    const_cast<QTextBlock&>(block).setLineCount(layout.lineCount());
    bool sizeChanged = document()->lineCount() != lineCountBefore;
    CountWidth(block, sizeChanged);
    LaidOutParagraph::Remember(block);
    // What the toolkit's layout tells the text box after laying out one paragraph.
    if (sizeChanged && !fields.blockDocumentSizeChanged)
        emit documentSizeChanged(documentSize());
    if (!fields.blockUpdate) {
        if (Bottom(engine.lines) == Bottom(linesBefore))
            emit updateBlock(block);
        else
            emit update(QRectF(0., -margin, 1000000000., 1000000000.));
    }
    return true;
}
