// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/memo/Rebreak.h"

#include "frame/controls/memo/BreakAlone.h"
#include "frame/controls/memo/CutCheck.h"
#include "frame/controls/memo/LineReading.h"

#include <algorithm>
#include <cmath>
#include <utility>

using memo::LineEnd;
using memo::shapingContext;

namespace {

// A binary search, so the lines must be in order of their starts. It gives the first line starting
// at or after `from`, possibly the end; callers check for an exact start themselves.
QScriptLineArray::const_iterator StartingAt(const QScriptLineArray& lines, int from)
{
    return std::lower_bound(lines.begin(), lines.end(), from,
                            [](const QScriptLine& line, int position) { return line.from < position; });
}

// The shared cut check, told the font it is asked about.
CutCheck& CutsFor(const QFont& font, const QPaintDevice* device)
{
    CutCheck& cuts = CutCheck::Shared();
    cuts.Use(font, device);
    return cuts;
}

} // namespace

// The layout must already hold its text and at least one item, since both are read here. `before`
// must outlive this object and keep its properties unchanged, as propertiesBefore_ points into
// them. The callback given to changes_ reads runs_, cuts_ and the lines through `this`.
Rebreak::Rebreak(QTextLayout& layout, const LaidOutParagraph& before, const QScriptLineArray& linesBefore,
                 std::vector<LaidOutParagraph::Run> runs, Change change, Place place, const QPaintDevice* device)
    : layout_(layout), engine_(*layout.engine()), before_(before), linesBefore_(linesBefore), runs_(std::move(runs)),
      now_(engine_.layoutData->string), then_(before.text), propertiesBefore_(before.properties.data()),
      change_(change), place_(place), device_(device), font_(engine_.font(engine_.layoutData->items.first())),
      option_(layout.textOption()),
      cuts_(CutsFor(font_, device)),
      changes_(before.runs, runs_, int(then_.size()), int(now_.size()), change.at, change.settled - shapingContext,
               change.delta, [this](int cut, int at, bool inNew) { return Harmless(cut, at, inNew); })
{
}

// The layout keeps the properties beside its glyphs, which move as lines are broken.
const unsigned char* Rebreak::Properties() const
{
    return reinterpret_cast<const unsigned char*>(engine_.attributes());
}

// `cut` is a position in the new text, while `place` belongs to the new or the old one, as the
// flag says. A place in the new text beyond the lines made so far is held against the last of them
// and fails, so an unfinished line never counts as harmless.
bool Rebreak::Harmless(int cut, int place, bool placeInNewText) const
{
    // The cut check shapes in the font of the paragraph's first run.
    if (LaidOutParagraph::RunHolding(runs_, cut)->format != runs_.front().format)
        return false;
    const bool inside = placeInNewText
                            ? memo::WellInsideItsLine(engine_.lines, Properties(), int(now_.size()), place)
                            : memo::WellInsideItsLine(linesBefore_, propertiesBefore_, int(then_.size()), place);
    return inside && cuts_.Harmless(now_, cut);
}

bool Rebreak::SameAsBefore(const QScriptLine& line) const
{
    // The line is in old positions, the change in new ones. With a delta of 3, an old line from
    // 100 whose next word ends at 156 starts at 103 now, and the runs are checked from 95 to 167,
    // the shaping context included on both sides.
    const int from = line.from + change_.delta;
    const int lookedAt = memo::LookedAtUpTo(propertiesBefore_, int(then_.size()), LineEnd(line)) + shapingContext;
    return from >= change_.settled && !changes_.Touch(from - shapingContext, lookedAt + change_.delta) &&
           !memo::WordAfterStartsARun(before_.runs, propertiesBefore_, int(then_.size()), line);
}

bool Rebreak::ReadsAlike(const QScriptLine& line, const QString& text, const unsigned char* properties,
                         int start) const
{
    const int textLength = int(text.size());
    const int lineTo = memo::LookedAtUpTo(properties, textLength, LineEnd(line)) + shapingContext;
    const int lineFrom = line.from - shapingContext;
    const int from = start - shapingContext;
    const int lineEnd = std::min(lineTo, textLength);
    const int to = std::min(from + (lineTo - lineFrom), int(now_.size()));
    const bool inNew = &text == &now_;
    // The range checks come first, as the comparisons after them would read outside the texts.
    // Both windows are cut at their text's end and must still be equally long, so a line near the
    // end matches only where the other text ends at the same distance.
    if (lineFrom < 0 || from < 0 || to - from != lineEnd - lineFrom ||
        memo::WordAfterStartsARun(inNew ? runs_ : before_.runs, properties, textLength, line) ||
        !std::equal(now_.constData() + from, now_.constData() + to, text.constData() + lineFrom) ||
        !std::equal(Properties() + from, Properties() + to + 1, properties + lineFrom))
        return false;
    return inNew ? changes_.ShapedAlikeNow(lineFrom, lineEnd, from) : changes_.ShapedAlike(lineFrom, lineEnd, from);
}

// Needs linesByText_ to be built. Tries the cheapest guess first: the successor of the last line
// taken, then a line broken anew, then the old lines. The keys cover only 16 characters, so
// ReadsAlike confirms each candidate. The line is returned as a copy, since Append may move the
// array it came from.
std::optional<QScriptLine> Rebreak::Alike(int start)
{
    // The line after the one taken last, where the text repeats line by line.
    if (source_.lines) {
        const QScriptLineArray& lines = *source_.lines;
        const int next = source_.index + 1;
        const bool inNew = source_.lines == &engine_.lines;
        if (next < lines.size() &&
            ReadsAlike(lines.at(next), inNew ? now_ : then_, inNew ? Properties() : propertiesBefore_, start)) {
            source_.index = next;
            return lines.at(next);
        }
    }
    source_ = {};
    if (const auto earlier = brokenAnew_.find(LinesByText::Key(now_, start));
        earlier != brokenAnew_.end() && ReadsAlike(engine_.lines.at(earlier->second), now_, Properties(), start)) {
        source_ = {&engine_.lines, earlier->second};
        return engine_.lines.at(earlier->second);
    }
    linesByText_->StartingAs(now_, start, [&](int index) {
        if (ReadsAlike(linesBefore_.at(index), then_, propertiesBefore_, start))
            source_ = {&linesBefore_, index};
        return source_.lines != nullptr;
    });
    if (!source_.lines)
        return std::nullopt;
    return linesBefore_.at(source_.index);
}

// Where the toolkit's layout puts a line, below the one before.
void Rebreak::Placed(QScriptLine& line)
{
    // The next line starts below by the rounded height, less a negative leading rounded towards
    // zero: a height of 14.2 and a leading of -1.5 move it by 15 - 1 = 14. After works out the
    // height below the kept lines in the same way.
    line.x = QFixed::fromReal(place_.margin);
    line.y = QFixed::fromReal(height_);
    height_ += line.height().ceil().toReal();
    if (line.leading < 0)
        height_ += std::ceil(line.leading.toReal());
}

void Rebreak::Append(const QScriptLine& line, int from)
{
    engine_.lines.append(line);
    // The copy still has the start and place of its source; its length and measures are what is
    // being reused.
    engine_.lines.last().from = from;
    Placed(engine_.lines.last());
}

void Rebreak::Take(const QScriptLine& line, int from)
{
    Append(line, from);
    ++taken_;
    brokenSinceTaken_ = 0;
}

// Keeps the first `kept` old lines, then finds each next line where the last one ends, from the
// surest source to the dearest: old lines moved with the text, an old line in its old place, a
// line that reads alike, one broken alone, and last the toolkit's own breaking. Returns how many
// lines were reused, the kept ones included.
int Rebreak::After(int kept)
{
    const int length = int(now_.size());
    engine_.lines = linesBefore_;
    engine_.lines.resize(kept);
    engine_.lines.reserve(linesBefore_.size() + linesBefore_.size() / 8 + 16);
    taken_ = kept;
    if (kept > 0) {
        const QTextLine lastKept = layout_.lineAt(kept - 1);
        height_ = lastKept.y() + lastKept.height() + (lastKept.leading() < 0 ? std::ceil(lastKept.leading()) : 0);
    }
    // As the start of a layout leaves it, with the kept lines in place.
    engine_.layoutData->layoutState = QTextEngine::InLayout;
    for (;;) {
        const int start = engine_.lines.isEmpty() ? 0 : LineEnd(engine_.lines.constLast());
        // Indexing all old lines costs time, so it waits until several lines in a row had to be
        // broken, and is done once.
        if (brokenSinceTaken_ >= brokenBeforeLookingThrough && !linesByText_)
            linesByText_.emplace(linesBefore_, then_);
        // Old lines moved with the text after the change, as many as read the same.
        auto old = StartingAt(linesBefore_, start - change_.delta);
        if (start > 0 && old != linesBefore_.end() && old->from + change_.delta == start && SameAsBefore(*old)) {
            // Later old lines follow without a new search, since all of them are shifted by the
            // same delta.
            for (; old != linesBefore_.end() && SameAsBefore(*old); ++old)
                Take(*old, old->from + change_.delta);
            // The successor remembered for Alike belongs to an earlier place in the text, so it is
            // dropped.
            source_ = {};
            continue;
        }
        // Before the change, the old line where it was.
        if (start < change_.at) {
            const auto where = StartingAt(linesBefore_, start);
            if (where != linesBefore_.end() && where->from == start &&
                ReadsAlike(*where, then_, propertiesBefore_, start)) {
                Take(*where, start);
                continue;
            }
        }
        if (linesByText_ && start > 0 && start < length) {
            if (const std::optional<QScriptLine> alike = Alike(start)) {
                Take(*alike, start);
                continue;
            }
        }
        const auto brokenAnew = [&](int index) {
            source_ = {};
            ++brokenSinceTaken_;
            if (linesByText_)
                brokenAnew_[LinesByText::Key(now_, start)] = index;
        };
        if (start < length) {
            if (const std::optional<QScriptLine> alone =
                    BreakAlone(engine_, runs_, start, place_.width, option_, device_)) {
                // Noted before Append, while the array's size is still the index the line will
                // get.
                brokenAnew(int(engine_.lines.size()));
                Append(*alone, start);
                continue;
            }
        }
        // An invalid line from the toolkit is the only way out of the loop, so this is also
        // reached when `start` is at the text's end.
        QTextLine line = layout_.createLine();
        if (!line.isValid())
            break;
        brokenAnew(line.lineNumber());
        line.setLeadingIncluded(true);
        line.setLineWidth(place_.width);
        // Must follow setLineWidth, which breaks the line and so settles the height that Placed
        // adds up.
        Placed(engine_.lines[line.lineNumber()]);
    }
    layout_.endLayout();
    return taken_;
}
