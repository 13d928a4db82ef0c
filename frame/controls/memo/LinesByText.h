// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <private/qtextengine_p.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// A paragraph's lines found by the characters they start with: where a text
// repeats itself, an edit can shift every later line break onto other words
// for good, and each new line is then one the old text had elsewhere, or one
// broken anew a while before.
class LinesByText {
public:
    LinesByText(const QScriptLineArray& lines, const QString& text)
    {
        keys_.reserve(std::size_t(lines.size()));
        for (int i = 0; i < lines.size(); ++i)
            keys_.emplace_back(Key(text, lines.at(i).from), i);
        std::sort(keys_.begin(), keys_.end());
    }

    // A few of the lines, by their index, that start as `text` does at `at`,
    // until `visit` takes one; where a text repeats, thousands may.
    template <class Visit>
    void StartingAs(const QString& text, int at, Visit visit) const
    {
        constexpr int looked = 4;
        const std::uint64_t key = Key(text, at);
        auto found = std::lower_bound(keys_.begin(), keys_.end(), std::pair(key, 0));
        for (int i = 0; i < looked && found != keys_.end() && found->first == key; ++i, ++found)
            if (visit(found->second))
                return;
    }

    static constexpr int keyLength = 16;

    // What a line starting at `at` is found by.
    static std::uint64_t Key(const QString& text, int at)
    {
        std::uint64_t hash = 1469598103934665603ull;
        const int end = std::min<int>(int(text.size()), at + keyLength);
        for (int i = at; i < end; ++i)
            hash = (hash ^ text.at(i).unicode()) * 1099511628211ull;
        return hash ^ std::uint64_t(end - at);
    }

private:
    std::vector<std::pair<std::uint64_t, int>> keys_;
};
