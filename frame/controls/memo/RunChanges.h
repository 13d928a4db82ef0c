// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/memo/LaidOutParagraph.h"

#include <functional>
#include <vector>

// How the shaping runs of an edited paragraph compare with the runs it had, for
// a change from `changedAt` on that left the text after it `delta` characters
// later. The toolkit cuts a long run into items counted from the run's start, so
// an edit moves every later cut of its run; a cut that one text has where the
// other has none is let pass where `harmless` says that the glyphs around it do
// not change; it is given the place in the new text, and its like in the line
// taken for the one there: a line of the old text, or one broken anew before.
class RunChanges {
public:
    using Harmless = std::function<bool(int cut, int place, bool placeInNewText)>;

    RunChanges(const std::vector<LaidOutParagraph::Run>& before, const std::vector<LaidOutParagraph::Run>& now,
               int beforeLength, int nowLength, int changedAt, int from, int delta, Harmless harmless);

    // Whether the runs differ anywhere within [from, to] of the new text from
    // `from` on, against the old ones `delta` characters earlier.
    bool Touch(int from, int to) const;

    // Whether [oldFrom, oldTo) of the old text and the stretch of the new text as
    // long from `from` each lie within one run of the same kind, with the same
    // cuts or harmless ones.
    bool ShapedAlike(int oldFrom, int oldTo, int from) const;
    // The same for two places of the new text.
    bool ShapedAlikeNow(int earlierFrom, int earlierTo, int from) const;

    // Runs of one kind, with the toolkit's cuts inside them.
    struct Stretch {
        int start;
        int end;
        LaidOutParagraph::Run kind;
        std::vector<int> cuts;
    };

private:
    bool Alike(const std::vector<Stretch>& those, int thoseFrom, int thoseTo, int from) const;

    struct Span {
        int start;
        int end;
    };

    std::vector<Stretch> old_;
    std::vector<Stretch> now_;
    Harmless harmless_;
    std::vector<Span> spans_;
};
