// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/memo/BreakAlone.h"

#include "frame/controls/memo/LineReading.h"

#include <QTextLayout>

#include <algorithm>

// Tries stretches reaching 128, 256, 512, 1,024 and 2,048 characters past `start`, then gives up.
// Each begins shapingContext characters early, so a `start` nearer than that to the paragraph's
// beginning gets none at once.
std::optional<QScriptLine> BreakAlone(const QTextEngine& paragraph, const std::vector<LaidOutParagraph::Run>& runs,
                                      int start, qreal width, const QTextOption& option, const QPaintDevice* device)
{
    using Run = LaidOutParagraph::Run;
    const QString& text = paragraph.layoutData->string;
    const int length = int(text.size());
    const int from = start - memo::shapingContext;
    for (int reach = 128; from >= 0 && reach <= 2048; reach *= 2) {
        const int to = std::min(length, start + reach);
        // The paragraph's runs over the stretch, all in one format.
        const auto first = LaidOutParagraph::RunHolding(runs, from);
        const auto last = LaidOutParagraph::RunHolding(runs, to - 1);
        if (std::any_of(first, last + 1, [&](const Run& run) { return run.format != first->format; }))
            return std::nullopt;
        QList<QTextLayout::FormatRange> cuts;
        // Only the starts matter, as an item is cut there; each range runs on to the stretch's
        // end. With `from` 1000 and `to` 1200, a run at 1050 gives start 50 and length 150.
        for (auto run = first + 1; run <= last; ++run)
            cuts.append({run->start - from, to - run->start, QTextCharFormat()});
        const QScriptItem& item = *std::find_if(paragraph.layoutData->items.begin(), paragraph.layoutData->items.end(),
                                                [&](const QScriptItem& i) { return i.position == first->start; });
        QTextLayout alone(text.mid(from, to - from), paragraph.font(item), device);
        alone.setTextOption(option);
        alone.setFormats(cuts);
        QTextEngine& engine = *alone.engine();
        engine.itemize();
        const std::vector<Run> own = LaidOutParagraph::RunsOf(engine);
        if (own.size() != std::size_t(last - first + 1))
            return std::nullopt;
        for (std::size_t i = 0; i < own.size(); ++i) {
            Run theirs = *(first + std::ptrdiff_t(i));
            // The first run may begin before the stretch: with `from` 1000, a start of 900 becomes
            // 0 and one of 1050 becomes 50.
            theirs.start = std::max(theirs.start - from, 0);
            // The cuts gave this layout format numbers of its own, so formats are left out of the
            // comparison.
            theirs.format = own[i].format;
            if (!(own[i] == theirs))
                return std::nullopt;
        }
        alone.beginLayout();
        // The characters before `start`, which are there only for their shaping.
        QScriptLine lead;
        lead.length = memo::shapingContext;
        // createLine starts where the line before it ends, here at `start`. Appended after
        // beginLayout, which clears the lines.
        engine.lines.append(lead);
        QTextLine line = alone.createLine();
        if (!line.isValid())
            return std::nullopt;
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        QScriptLine broken = engine.lines.at(line.lineNumber());
        // Read before endLayout, which may free the engine's character data.
        const auto* properties = reinterpret_cast<const unsigned char*>(engine.attributes());
        const int lookedAt = memo::LookedAtUpTo(properties, to - from, memo::LineEnd(broken)) + memo::shapingContext;
        const bool wrongItem = memo::WordAfterStartsARun(own, properties, to - from, broken);
        alone.endLayout();
        if (wrongItem)
            return std::nullopt;
        // At reach 128 with text left over, the break counts only if LookedAtUpTo gave less than
        // 128; otherwise the reach doubles.
        if (to == length || lookedAt < to - from) {
            // Only `from` becomes a paragraph position; the other fields stay as this layout set
            // them.
            broken.from += from;
            return broken;
        }
    }
    return std::nullopt;
}
