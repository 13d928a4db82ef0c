// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <private/qtextengine_p.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// A paragraph's lines found by the characters they start with: where a text
// repeats itself, an edit can shift every later line break onto other words
// for good, and each new line is then one the old text had elsewhere, or one
// broken anew a while before.
class LinesByText {
public:
    LinesByText(const QScriptLineArray& lines, const QString& text)
        : first_(buckets, -1), next_(std::size_t(lines.size())), keys_(std::size_t(lines.size()))
    {
        // Later lines first in each chain, so that the nearest are looked at first
        // where the text repeats.
        for (int i = 0; i < lines.size(); ++i) {
            keys_[std::size_t(i)] = Key(text, lines.at(i).from);
            int& head = first_[keys_[std::size_t(i)] % buckets];
            next_[std::size_t(i)] = head;
            head = i;
        }
    }

    // A few of the lines, by their index, that start as `text` does at `at`,
    // until `visit` takes one; where a text repeats, thousands may.
    template <class Visit>
    void StartingAs(const QString& text, int at, Visit visit) const
    {
        constexpr int looked = 4;
        const std::uint64_t key = Key(text, at);
        int found = 0;
        for (int i = first_[key % buckets]; i >= 0 && found < looked; i = next_[std::size_t(i)]) {
            if (keys_[std::size_t(i)] != key)
                continue;
            ++found;
            if (visit(i))
                return;
        }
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
    static constexpr std::uint64_t buckets = 1 << 16;

    std::vector<int> first_;
    std::vector<int> next_;
    std::vector<std::uint64_t> keys_;
};
