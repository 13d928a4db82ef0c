// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/memo/RunChanges.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

using Run = LaidOutParagraph::Run;
using Stretch = RunChanges::Stretch;

// Both runs come in by value, so clearing their starts changes only the copies and leaves the
// comparison to the other fields.
bool SameKind(Run a, Run b)
{
    a.start = b.start = 0;
    return a == b;
}

// Joins neighbouring runs of one kind, each joined run leaving its start as a cut; the runs must
// come in text order. With one kind at 0 and 4096, another at 5000 and a length of 6000, this
// gives [0, 5000) with the cut 4096, and [5000, 6000) with none.
std::vector<Stretch> Stretches(const std::vector<Run>& runs, int length)
{
    std::vector<Stretch> stretches;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!stretches.empty() && SameKind(stretches.back().kind, runs[i]))
            stretches.back().cuts.push_back(runs[i].start);
        else
            stretches.push_back({runs[i].start, 0, runs[i], {}});
        // Set again for each run joined, so the end is that of the last one.
        stretches.back().end = i + 1 < runs.size() ? runs[i + 1].start : length;
    }
    return stretches;
}

// The stretch that holds `at`, if any.
const Stretch* Holding(const std::vector<Stretch>& stretches, int at)
{
    // The first stretch that starts after `at`; only the one before it can hold `at`.
    const auto after = std::upper_bound(stretches.begin(), stretches.end(), at,
                                        [](int position, const Stretch& s) { return position < s.start; });
    if (after == stretches.begin() || (after - 1)->end <= at)
        return nullptr;
    return &*(after - 1);
}

// The stretch of `among` of the kind of `stretch` that starts at `start` and ends at `end`.
const Stretch* Twin(const std::vector<Stretch>& among, const Stretch& stretch, int start, int end)
{
    const Stretch* found = Holding(among, start);
    if (!found || found->start != start || found->end != end || !SameKind(found->kind, stretch.kind))
        return nullptr;
    return found;
}

// The cuts of `stretch` within [from, to), moved by `shift`.
std::vector<int> CutsWithin(const Stretch& stretch, int from, int to, int shift)
{
    // Filled in rising order, which a fixed shift keeps and std::set_symmetric_difference needs.
    std::vector<int> cuts;
    for (auto cut = std::lower_bound(stretch.cuts.begin(), stretch.cuts.end(), from);
         cut != stretch.cuts.end() && *cut < to; ++cut)
        cuts.push_back(*cut + shift);
    return cuts;
}

} // namespace

RunChanges::RunChanges(const std::vector<Run>& before, const std::vector<Run>& now, int beforeLength, int nowLength,
                       int changedAt, int from, int delta, Harmless harmless)
    : old_(Stretches(before, beforeLength)), now_(Stretches(now, nowLength)),
      harmless_(std::move(harmless))
{
    // Where a stretch of the new text lay in the old one: a start before the
    // change where it was, the rest `delta` characters earlier.
    const auto oldPlace = [&](int at) { return at < changedAt ? at : at - delta; };
    for (const Stretch& stretch : now_) {
        if (stretch.end <= from)
            continue;
        // The end moves by `delta` whatever the start does, as stretches ending by `from` were
        // passed over. With a change at 10 and a `delta` of 3, a new [5, 30) looks for an old [5,
        // 27).
        const Stretch* twin = Twin(old_, stretch, oldPlace(stretch.start), stretch.end - delta);
        if (!twin) {
            spans_.push_back({stretch.start, stretch.end});
            continue;
        }
        const std::vector<int> cuts = CutsWithin(stretch, from, stretch.end, 0);
        const std::vector<int> oldCuts = CutsWithin(*twin, from - delta, twin->end, delta);
        std::vector<int> moved;
        // Both lists hold places in the new text, so what remains are cuts that only one text has.
        // With a `delta` of 3, a cut at 4096 in both texts leaves 4096 and 4099, the old one moved
        // along.
        std::set_symmetric_difference(cuts.begin(), cuts.end(), oldCuts.begin(), oldCuts.end(),
                                      std::back_inserter(moved));
        // `harmless_` is called while this constructor still runs, so whatever it uses must be
        // ready by then.
        for (const int cut : moved)
            if (!harmless_(cut, cut - delta, false))
                spans_.push_back({cut, cut + 1});
    }
    const auto newPlace = [&](int at) { return at < changedAt ? at : at + delta; };
    for (const Stretch& stretch : old_)
        if (stretch.end + delta > from && !Twin(now_, stretch, newPlace(stretch.start), stretch.end + delta))
            spans_.push_back({newPlace(stretch.start), stretch.end + delta});
    // The loops above add spans in no common order. Once sorted, the first span still open after a
    // position has the smallest start of those left.
    std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    // Each span reaching at least as far as those before it, for the search in Touch.
    for (std::size_t i = 1; i < spans_.size(); ++i)
        spans_[i].end = std::max(spans_[i].end, spans_[i - 1].end);
}

bool RunChanges::Touch(int from, int to) const
{
    // The first span that ends after `from`; the ends only grow.
    const auto span = std::upper_bound(spans_.begin(), spans_.end(), from,
                                       [](int position, const Span& s) { return position < s.end; });
    // Spans passed over have ended by `from` and later ones start no earlier, so this one decides.
    // With [10, 50) and [20, 30) the second end is raised to 50, and Touch(35, 40) meets the
    // first.
    return span != spans_.end() && span->start <= to;
}

bool RunChanges::ShapedAlike(int oldFrom, int oldTo, int from) const
{
    return Alike(old_, oldFrom, oldTo, from);
}

bool RunChanges::ShapedAlikeNow(int earlierFrom, int earlierTo, int from) const
{
    return Alike(now_, earlierFrom, earlierTo, from);
}

bool RunChanges::Alike(const std::vector<Stretch>& those, int thoseFrom, int thoseTo, int from) const
{
    const int to = from + (thoseTo - thoseFrom);
    const Stretch* that = Holding(those, thoseFrom);
    const Stretch* now = Holding(now_, from);
    if (!that || !now || that->end < thoseTo || now->end < to || !SameKind(that->kind, now->kind))
        return false;
    // Most stretches hold no cut: a cut every 4,096 characters.
    const auto cutWithin = [](const Stretch& stretch, int start, int end) {
        const auto cut = std::lower_bound(stretch.cuts.begin(), stretch.cuts.end(), start);
        return cut != stretch.cuts.end() && *cut < end;
    };
    // With no cut on either side nothing can differ, so the lists below need not be built.
    if (!cutWithin(*now, from, to) && !cutWithin(*that, thoseFrom, thoseTo))
        return true;
    const std::vector<int> cuts = CutsWithin(*now, from, to, 0);
    // Moved to the new place: for ranges from 100 and from 400, a cut at 150 becomes 450, and
    // `harmless_` gets 450 with 150 as its place.
    const std::vector<int> thoseCuts = CutsWithin(*that, thoseFrom, thoseTo, from - thoseFrom);
    std::vector<int> moved;
    std::set_symmetric_difference(cuts.begin(), cuts.end(), thoseCuts.begin(), thoseCuts.end(),
                                  std::back_inserter(moved));
    // `those` is told apart by its address, so callers must pass the member itself, not a copy.
    return std::all_of(moved.begin(), moved.end(),
                       [&](int cut) { return harmless_(cut, cut - from + thoseFrom, &those == &now_); });
}
