// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// How MemoLayout keeps a long paragraph's lines across an edit, working on the
// toolkit's text engine and on the fields of its plain-text layout.

#include "frame/controls/memo/MemoLayout.h"

#include "frame/controls/memo/CharacterProperties.h"
#include "frame/controls/memo/CommonLength.h"
#include "frame/controls/memo/LaidOutParagraph.h"
#include "frame/controls/memo/LineReading.h"
#include "frame/controls/memo/PlainLayoutFields.h"
#include "frame/controls/memo/Rebreak.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <private/qtextengine_p.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

// An edit keeps lines in the text engine's own line table and counts them in the
// toolkit layout's own fields; both are those of this release.
static_assert(QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0),
              "MemoLayout works on the text engine and the plain-text layout of Qt 6.4; check it against this release");

namespace {

using memo::LineEnd;
using memo::shapingContext;

// A line's break is decided by the glyphs after it too, up to the end of the
// word that did not fit: a kept line needs this many whole lines after it
// before the first character that may have changed.
constexpr int linesLookedAhead = 2;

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
int FirstChanged(const LaidOutParagraph& before, const std::vector<LaidOutParagraph::Run>& runs,
                 const QTextEngine& engine, int editAt)
{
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
    std::vector<LaidOutParagraph::Run> runs = LaidOutParagraph::RunsOf(engine);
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
    const int changed = FirstChanged(*before, runs, engine, at);
    // Keep each line that ends, with the lines it looked ahead to, before the change.
    const auto reaching = std::upper_bound(linesBefore.begin(), linesBefore.end(), changed,
                                           [](int position, const QScriptLine& line) { return position < LineEnd(line); });
    const int kept = std::max(0, int(reaching - linesBefore.begin()) - linesLookedAhead);

    // Past the change, and past the last character whose break properties
    // differ from the old ones, the text is the old one moved by `delta`.
    const auto* properties = reinterpret_cast<const unsigned char*>(engine.attributes());
    const unsigned char* propertiesBefore = before->properties.data();
    const int sameEnd = int(memo::CommonSuffix(now.constData() + length, then.constData() + then.size(),
                                               size_t(std::min(length, int(then.size())) - at)));
    const int samePropertiesEnd = int(memo::CommonSuffix(properties + length + 1, propertiesBefore + then.size() + 1,
                                                         size_t(std::min(length, int(then.size())) + 1)));
    const int settled = std::max(length - sameEnd + shapingContext, length + 1 - samePropertiesEnd);
    Rebreak rebreak(layout, *before, linesBefore, std::move(runs), {at, delta, settled}, {margin, width}, paintDevice());
    linesKept_ = rebreak.After(kept);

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
