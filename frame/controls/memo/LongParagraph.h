// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QTextBlock>

namespace memo {

// Shorter paragraphs are shaped and broken again in less time than their glyphs
// and lines would cost to keep; a paragraph this long is one of the toolkit's
// shaping items.
constexpr int longParagraph = 4096;

inline bool IsLong(const QTextBlock& block)
{
    return block.isValid() && block.length() > longParagraph;
}

} // namespace memo
