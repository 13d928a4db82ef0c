// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QRectF>
#include <QTextBlock>

#include <optional>
#include <utility>

// The bounds that the toolkit's plain-text layout gives a long paragraph, kept
// while its lines cannot have changed: the toolkit measures them by walking all
// the paragraph's lines, once for every paint, caret blink and caret move. The
// lines change with the paragraph's text, its preedit, the font or options
// (all announced as changes, on which Forget is called) or the width, and are
// otherwise laid out again the same.
class BoundsCache {
public:
    std::optional<QRectF> For(const QTextBlock& block) const;
    void Keep(const QTextBlock& block, const QRectF& bounds);
    void Forget() { kept_.reset(); }

private:
    // What the bounds were measured from.
    struct Measured {
        int blockNumber;
        int revision;
        int lineCount;
        qreal width;
        qreal bottom;
        bool visible;
        bool last;
        bool operator==(const Measured&) const = default;
    };
    static std::optional<Measured> Of(const QTextBlock& block);

    std::optional<std::pair<Measured, QRectF>> kept_;
};
