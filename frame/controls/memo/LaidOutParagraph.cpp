// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/memo/LaidOutParagraph.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

// QTextOption has no equality operator, so its settings are compared one by one; a difference in
// one makes SameSettings false.
bool SameOption(const QTextOption& a, const QTextOption& b)
{
    return a.alignment() == b.alignment() && a.flags() == b.flags() && a.wrapMode() == b.wrapMode() &&
           a.textDirection() == b.textDirection() && a.tabStopDistance() == b.tabStopDistance() &&
           a.tabs() == b.tabs() && a.useDesignMetrics() == b.useDesignMetrics();
}

} // namespace

// Copies plain numbers out of the engine's items, so that runs can still be compared once the
// layout has changed. Without layout data the result is empty, which RunHolding must not be given.
std::vector<LaidOutParagraph::Run> LaidOutParagraph::RunsOf(const QTextEngine& engine)
{
    std::vector<Run> runs;
    if (!engine.layoutData)
        return runs;
    runs.reserve(size_t(engine.layoutData->items.size()));
    for (const QScriptItem& item : engine.layoutData->items) {
        const QScriptAnalysis& a = item.analysis;
        runs.push_back({item.position, engine.formatIndex(&item), a.script, a.flags, a.bidiFlags, a.bidiLevel});
    }
    return runs;
}

// Finds the first run starting after `at` and steps one back: with runs starting at 0, 10 and 25,
// `at` 10 finds the run at 25 and gives the one at 10. The first run must start at or before `at`,
// or the step leaves the vector.
std::vector<LaidOutParagraph::Run>::const_iterator LaidOutParagraph::RunHolding(const std::vector<Run>& runs, int at)
{
    return std::upper_bound(runs.begin(), runs.end(), at, [](int position, const Run& run) { return position < run.start; }) -
           1;
}

void LaidOutParagraph::Remember(const QTextBlock& block)
{
    QTextLayout* layout = block.layout();
    const QTextEngine& engine = *layout->engine();
    QTextBlock paragraph = block;
    // An older record is dropped here too, so that it is not taken for one of this layout.
    if (!engine.layoutData || !engine.layoutData->haveCharAttributes || layout->lineCount() == 0) {
        Forget(paragraph);
        return;
    }
    auto* laidOut = new LaidOutParagraph;
    laidOut->text = engine.layoutData->string;
    laidOut->runs = RunsOf(engine);
    const auto* attributes = reinterpret_cast<const unsigned char*>(engine.attributes());
    static_assert(sizeof(QCharAttributes) == 1, "one byte of properties a character");
    // One more than the characters: the break at the paragraph's end.
    laidOut->properties.assign(attributes, attributes + laidOut->text.size() + 1);
    laidOut->lines = engine.lines;
    laidOut->revision = block.revision();
    laidOut->font_ = block.document()->defaultFont();
    laidOut->option_ = layout->textOption();
    laidOut->formats_ = layout->formats();
    // The document takes ownership and the block's earlier record is deleted, so pointers got from
    // Of before this no longer hold.
    paragraph.setUserData(laidOut);
}

void LaidOutParagraph::RememberLines(const QTextBlock& block)
{
    auto* laidOut = dynamic_cast<LaidOutParagraph*>(block.userData());
    const QScriptLineArray& lines = block.layout()->engine()->lines;
    // Copied line arrays share their storage until one is changed, so the same data pointer means
    // the same lines. An empty array leaves the recorded lines alone.
    if (laidOut && !lines.isEmpty() && lines.constData() != laidOut->lines.constData())
        laidOut->lines = lines;
}

void LaidOutParagraph::Forget(QTextBlock& block)
{
    if (block.userData())
        block.setUserData(nullptr);
}

const LaidOutParagraph* LaidOutParagraph::Of(const QTextBlock& block)
{
    return dynamic_cast<const LaidOutParagraph*>(block.userData());
}

bool LaidOutParagraph::SameSettings(const QTextBlock& block) const
{
    return font_ == block.document()->defaultFont() && SameOption(option_, block.document()->defaultTextOption());
}

int LaidOutParagraph::FormatsChangedFrom(const QTextLayout& layout) const
{
    int from = int(text.size());
    const QList<QTextLayout::FormatRange> now = layout.formats();
    // Looks both ways, for ranges added and ranges gone. A range at 40 that grows from 5 to 6
    // characters is missing from the other list in both passes, which gives 40.
    for (const auto& [these, those] : {std::pair(&now, &formats_), std::pair(&formats_, &now)})
        for (const QTextLayout::FormatRange& range : *these)
            if (!those->contains(range))
                from = std::min(from, range.start);
    return from;
}
