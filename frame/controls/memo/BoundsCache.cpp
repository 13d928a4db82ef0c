// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/memo/BoundsCache.h"

#include <QTextLayout>

// Both For and Keep build their key here, so they compare the same fields. A paragraph without
// lines gives nothing, as its last line would be read at index -1.
std::optional<BoundsCache::Measured> BoundsCache::Of(const QTextBlock& block)
{
    const QTextLayout& layout = *block.layout();
    if (layout.lineCount() == 0)
        return std::nullopt;
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    return Measured{block.blockNumber(),       block.revision(),      layout.lineCount(), layout.lineAt(0).width(),
                    last.y() + last.height(), block.isVisible(), !block.next().isValid()};
}

std::optional<QRectF> BoundsCache::For(const QTextBlock& block) const
{
    const std::optional<Measured> now = Of(block);
    if (!kept_ || !now || !(kept_->first == *now))
        return std::nullopt;
    return kept_->second;
}

// Only one paragraph is held: a new measurement replaces it, and a paragraph without lines leaves
// it in place.
void BoundsCache::Keep(const QTextBlock& block, const QRectF& bounds)
{
    if (const std::optional<Measured> now = Of(block))
        kept_.emplace(*now, bounds);
}
