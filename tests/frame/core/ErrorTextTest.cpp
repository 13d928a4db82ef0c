// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "QtPrinters.h"

#include "frame/core/ErrorText.h"
#include "frame/core/Exceptions.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <new>
#include <stdexcept>
#include <string_view>

namespace {

// Checks the text shown for an error: its closing period, and the class, message and address
// reported for whatever was thrown. The exception tests hand over each error as a
// std::exception_ptr, so the same functions can be tried with the program's own classes, standard
// ones and plain values. The period test rests on character order: a text gets a period only if
// its last character sorts after '.' (0x2E), so '-' (0x2D) stays bare while '/' (0x2F) gets one,
// and an empty text stays empty.
TEST(WithClosingPeriod, IsAddedWhenTheLastCharacterComesAfterThePeriod)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    constexpr std::array<Case, 13> cases{{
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
        {"顔 \U0001F600", "顔 \U0001F600."},
        {"", ""},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(WithClosingPeriod(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
}

// Has no base class and carries no message, so the report can only fall back on the name of the
// type.
struct Strange {};

TEST(DescribeException, NamesTheClassOrTheTypeOfWhatWasRaised)
{
    struct Case {
        std::function<void()> raise;
        std::string className;
        std::string message;
        bool hasAddress;
    };
    const std::array<Case, 6> cases{{
        {[] { throw EReadError("ストリームからの読み取りエラー"); }, "EReadError", "ストリームからの読み取りエラー", true},
        {[] { throw std::runtime_error("out of order"); }, "std::runtime_error", "out of order", false},
        {[] { throw 42; }, "int", "int 型の例外が発生しました", false},
        {[] { throw std::bad_alloc(); }, "EOutOfMemory", "メモリが足りません", false},
        {[] { throw "text"; }, "char const*", "char const* 型の例外が発生しました", false},
        {[] { throw Strange{}; }, "(anonymous namespace)::Strange",
         "(anonymous namespace)::Strange 型の例外が発生しました", false},
    }};
    for (const Case& c : cases) {
        // Declared outside the try so that it keeps the exception alive once the handler has
        // ended.
        std::exception_ptr raised;
        try {
            c.raise();
        } catch (...) {
            raised = std::current_exception();
        }
        const ExceptionReport report = DescribeException(raised);
        EXPECT_EQ(report.className, c.className);
        EXPECT_EQ(report.message, c.message) << c.className;
        // Only the presence of an address is compared, since its value depends on where the code
        // was loaded.
        EXPECT_EQ(report.address != nullptr, c.hasAddress) << c.className;
    }
}

TEST(DescribeException, TellsRunningOutOfMemoryAndRefusedPixelsApart)
{
    // Wraps the error under its own type without a throw and catch for each check.
    const auto raised = [](auto error) { return std::make_exception_ptr(error); };
    EXPECT_TRUE(IsOutOfMemory(raised(std::bad_alloc())));
    EXPECT_FALSE(IsOutOfMemory(raised(EOutOfResources("x"))));
    EXPECT_TRUE(IsOutOfResources(raised(EOutOfResources("x"))));
    EXPECT_FALSE(IsOutOfResources(raised(std::bad_alloc())));
    EXPECT_FALSE(IsOutOfMemory(nullptr));
}

} // namespace
