// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/memo/CutCheck.h"
#include "frame/controls/memo/LaidOutParagraph.h"
#include "frame/controls/memo/LinesByText.h"
#include "frame/controls/memo/RunChanges.h"

#include <QFont>
#include <QTextLayout>
#include <QTextOption>
#include <private/qtextengine_p.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class QPaintDevice;

// The lines of an edited paragraph after those kept from before the edit, in
// the text engine's own line table, as the toolkit's layout of the whole
// paragraph breaks them: an old line is taken again where it starts where it
// did, or where the old or the new text reads the same as it read, with the same
// break properties and shaping items around it; the rest are broken anew, each
// over its own few characters where that gives the paragraph's own break.
class Rebreak {
public:
    // The change: from `at` on in the new text, whose characters from `settled`
    // on are the old text's `delta` characters earlier, with the old properties.
    struct Change {
        int at;
        int delta;
        int settled;
    };
    // Where the lines go: the box's margin and the lines' width.
    struct Place {
        qreal margin;
        qreal width;
    };

    Rebreak(QTextLayout& layout, const LaidOutParagraph& before, const QScriptLineArray& linesBefore,
            std::vector<LaidOutParagraph::Run> runs, Change change, Place place, const QPaintDevice* device);

    // Lays the lines out after the first `kept` of the old ones; the lines taken as
    // they were, the kept ones with them.
    int After(int kept);

private:
    const unsigned char* Properties() const;
    bool Harmless(int cut, int place, bool placeInNewText) const;
    // Whether an old line, moved with the text after the change, reads what it read.
    bool SameAsBefore(const QScriptLine& line) const;
    // Whether a line of `text` (the old or the new one), taken to start at
    // `start`, reads there what it read where it was.
    bool ReadsAlike(const QScriptLine& line, const QString& text, const unsigned char* properties, int start) const;
    std::optional<QScriptLine> Alike(int start);

    void Append(const QScriptLine& line, int from);
    void Take(const QScriptLine& line, int from);
    void Placed(QScriptLine& line);

    QTextLayout& layout_;
    QTextEngine& engine_;
    const LaidOutParagraph& before_;
    const QScriptLineArray& linesBefore_;
    std::vector<LaidOutParagraph::Run> runs_;
    const QString& now_;
    const QString& then_;
    const unsigned char* propertiesBefore_;
    Change change_;
    Place place_;
    const QPaintDevice* device_;
    QFont font_;
    QTextOption option_;
    // Told the font before the changes ask it.
    CutCheck& cuts_;
    RunChanges changes_;

    qreal height_ = 0;
    int taken_ = 0;
    // Where lines broken anew do not soon start where old ones did, the old
    // lines and those just broken are looked through for each new one.
    static constexpr int brokenBeforeLookingThrough = 8;
    int brokenSinceTaken_ = 0;
    std::optional<LinesByText> linesByText_;
    std::unordered_map<std::uint64_t, int> brokenAnew_;
    // The line Alike took last: one of the old lines or of those laid out now.
    struct Source {
        const QScriptLineArray* lines = nullptr;
        int index = -1;
    };
    Source source_;
};
