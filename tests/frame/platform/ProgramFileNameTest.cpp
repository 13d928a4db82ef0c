// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/platform/ProgramFileName.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string_view>

namespace {

TEST(FileNameText, KeepsUtf8ReplacesEachInvalidByteAndLeavesOutControlCharacters)
{
    struct Case {
        std::string_view bytes;
        std::string_view text;
    };
    constexpr std::array<Case, 14> cases{{
        {"Vistrel", "Vistrel"},
        {"\xC3\x89" "clair", "\xC3\x89" "clair"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"\xF0\x9F\x96\xBC", "\xF0\x9F\x96\xBC"},
        {"Vis\xFF\xFEtrel", "Vis\uFFFD\uFFFDtrel"},
        // A sequence cut short, one too long for its value, a surrogate, beyond U+10FFFF.
        {"a\xE6\x97", "a\uFFFD\uFFFD"},
        {"\xC0\xAF", "\uFFFD\uFFFD"},
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        // A replacement character in the name itself stays.
        {"a\uFFFDb", "a\uFFFDb"},
        {"Vis\x1B[31mtrel\x07", "Vis[31mtrel"},
        {"a\tb\nc\x7F" "d", "abcd"},
        // C1 controls (U+0085, U+009B) too, but not the no-break space after them.
        {"a\xC2\x85\xC2\x9B\xC2\xA0" "b", "a\xC2\xA0" "b"},
        {"", ""},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(FileNameText(c.bytes), c.text) << testing::PrintToString(std::string(c.bytes));
}

TEST(ProgramFileName, IsTheRunningFilesNameWithoutItsFolder)
{
    EXPECT_EQ(ProgramFileName(), std::filesystem::read_symlink("/proc/self/exe").filename().string());
}

} // namespace
