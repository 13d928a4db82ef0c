// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/memo/LaidOutParagraph.h"

#include <private/qtextengine_p.h>

#include <vector>

// What the toolkit's line breaking reads of a paragraph for one line, which
// tells when a line broken before can be taken again as it was. Break
// properties are a paragraph's, one byte a character and one for its end.
namespace memo {

// Characters around a place whose glyphs may depend on it: the text engine
// shapes an item at a time, where kerning and ligatures join neighbours.
constexpr int shapingContext = 8;

// Where a line's characters end, its trailing spaces included.
inline int LineEnd(const QScriptLine& line)
{
    return line.from + line.length + line.trailingSpaces;
}

// The first place after a line's end where the toolkit's line breaking stops
// looking: the end of the word that did not fit on the line.
int LookedAtUpTo(const unsigned char* properties, int length, int lineEnd);

// Whether a place lies past the first word of its line and before its last:
// where a word starts an item, the toolkit's line breaking reads the glyph before
// it from the wrong item, which counts (as the line's right bearing) where the
// line ends at that word, so a cut moved to or from a line's first or last word
// can change the line.
bool WellInsideItsLine(const QScriptLineArray& lines, const unsigned char* properties, int length, int at);

// Whether a shaping run starts in the word after the line, where the toolkit's
// line breaking measures the line's right bearing with a glyph read from the
// wrong item, which only the paragraph's own items give again.
bool WordAfterStartsARun(const std::vector<LaidOutParagraph::Run>& runs, const unsigned char* properties, int length,
                         const QScriptLine& line);

} // namespace memo
