// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/memo/LineReading.h"

#include <private/qunicodetools_p.h>

#include <algorithm>

namespace memo {

namespace {

// Reads the kept bytes as the toolkit's own properties again; LaidOutParagraph::Remember asserts
// that these take one byte.
const QCharAttributes* Attributes(const unsigned char* properties)
{
    return reinterpret_cast<const QCharAttributes*>(properties);
}

} // namespace

int LookedAtUpTo(const unsigned char* properties, int length, int lineEnd)
{
    const QCharAttributes* attributes = Attributes(properties);
    // Starts one past the line's end, as the break before the next word would stop the search at
    // once. In "aa bbb cc", with a line ending at 3, it runs from 4 to the space at 6. At the
    // text's end it starts beyond `length`, hence the min below.
    int at = lineEnd + 1;
    while (at < length && !attributes[at].lineBreak && !attributes[at].whiteSpace)
        ++at;
    return std::min(at, length);
}

bool WellInsideItsLine(const QScriptLineArray& lines, const unsigned char* properties, int length, int at)
{
    const QCharAttributes* attributes = Attributes(properties);
    const auto after = std::upper_bound(lines.begin(), lines.end(), at,
                                        [](int position, const QScriptLine& line) { return position < line.from; });
    if (after == lines.begin() || at <= 0 || at >= length)
        return false;
    const QScriptLine& line = *(after - 1);
    const int firstWordEnd = LookedAtUpTo(properties, length, line.from);
    int lastWordStart = line.from + line.length;
    while (lastWordStart > line.from && !attributes[lastWordStart - 1].whiteSpace && !attributes[lastWordStart].lineBreak)
        --lastWordStart;
    // Leaves one more character free on either side: for "one two three four" from 0, with a space
    // after it, the first word ends at 3 and the last starts at 14, so places 5 to 12 pass.
    return at > firstWordEnd + 1 && at < lastWordStart - 1;
}

bool WordAfterStartsARun(const std::vector<LaidOutParagraph::Run>& runs, const unsigned char* properties, int length,
                         const QScriptLine& line)
{
    const int from = LineEnd(line);
    const int to = LookedAtUpTo(properties, length, from);
    const auto run = std::lower_bound(runs.begin(), runs.end(), from,
                                      [](const LaidOutParagraph::Run& r, int position) { return r.start < position; });
    // A run starting where the word ends starts no chunk of it.
    return run != runs.end() && run->start < to;
}

} // namespace memo
