// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

// How many elements two arrays share from their start, or (backwards) before
// their ends; compared a block at a time, which on a long paragraph is many times
// faster than element by element.
namespace memo {

constexpr std::size_t comparedAtOnce = 4096;

template <class T>
std::size_t CommonPrefix(const T* a, const T* b, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const std::size_t block = std::min(comparedAtOnce, count - done);
        if (std::memcmp(a + done, b + done, block * sizeof(T)) != 0)
            return done + std::size_t(std::mismatch(a + done, a + done + block, b + done).first - (a + done));
        done += block;
    }
    return count;
}

// a and b point one past the arrays' ends.
template <class T>
std::size_t CommonSuffix(const T* aEnd, const T* bEnd, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const std::size_t block = std::min(comparedAtOnce, count - done);
        if (std::memcmp(aEnd - done - block, bEnd - done - block, block * sizeof(T)) != 0) {
            std::size_t i = 0;
            while (i < block && aEnd[-1 - std::ptrdiff_t(done + i)] == bEnd[-1 - std::ptrdiff_t(done + i)])
                ++i;
            return done + i;
        }
        done += block;
    }
    return count;
}

} // namespace memo
