/*
 * Checks two text helpers against tables of exact results: one makes a title from a program path,
 * the other decides whether a message gets a final period.
 */
#include "QtPrinters.h"

#include "frame/ErrorText.h"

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
    // The first letter keeps its case, so "vistrel" stays as it is, and the folder goes before the
    // cut, so the dot in "Some.Folder" does no harm.
    constexpr std::array<Case, 9> cases{{
        {"DemoApp.Main.exe", "Demoapp"},
        {"DemoApp.Main", "Demoapp"},
        {"/usr/local/bin/DemoApp.Main", "Demoapp"},
        {"/opt/Some.Folder/Vistrel", "Vistrel"},
        {"vistrel", "vistrel"},
        {"Vistrel", "Vistrel"},
        {"ABC", "Abc"},
        {"ÉCLAIR.bin", "Éclair"},
        {"", ""},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(ApplicationTitle(c.programFile), c.title) << c.programFile;
}

TEST(WithClosingPeriod, IsAddedWhenTheLastCharacterComesAfterThePeriod)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    // Character codes decide: '!' (33), ',' (44) and '-' (45) precede '.' (46) and add nothing,
    // while '/' (47) and '?' (63) do.
    constexpr std::array<Case, 12> cases{{
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"Why?", "Why?."},
        {"Trailing space ", "Trailing space "},
        {"a, b,", "a, b,"},
        {"x -", "x -"},
        {"a/b", "a/b."},
        {"Word", "Word."},
        {"Code 7", "Code 7."},
        {"TForm1 リソースが見つかりません", "TForm1 リソースが見つかりません."},
        {"終わり。", "終わり。."},
        {"", ""},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(WithClosingPeriod(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
}

} // namespace
