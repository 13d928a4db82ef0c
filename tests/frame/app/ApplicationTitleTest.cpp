// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/app/ApplicationTitle.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace {

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstDotWithTheRestInLowerCase)
{
    struct Case {
        std::string_view programFile;
        std::string_view title;
    };
    constexpr std::array<Case, 13> cases{{
        {"DemoApp.Main.exe", "Demoapp"},
        {"DemoApp.Main", "Demoapp"},
        {"/usr/local/bin/DemoApp.Main", "Demoapp"},
        {"/opt/Some.Folder/Vistrel", "Vistrel"},
        {"vistrel", "vistrel"},
        {"Vistrel", "Vistrel"},
        {"ABC", "Abc"},
        {"ÉCLAIR.bin", "Éclair"},
        // Bytes of the file's name that were not UTF-8 (see FileNameText).
        {"Vis\uFFFD\uFFFDTrel.x", "Vis\uFFFD\uFFFDtrel"},
        {"", ""},
        // All extension: nothing stands before the first ".", so the title is empty.
        {".hidden", ""},
        {"/usr/local/bin/.Hidden.exe", ""},
        {"..x", ""},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(ApplicationTitle(c.programFile), c.title) << c.programFile;
}

} // namespace
