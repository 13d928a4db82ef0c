// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/core/Messages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

// Checks how message patterns are filled in at run time and how their arguments are counted at
// compile time. Arguments go to the conversions from left to right, and a formatted message can
// itself be an argument of another. The static_asserts need no running: a wrong count stops the
// build of this test.
TEST(MessagesFormat, FillsTheConversionsInOrder)
{
    struct Case {
        std::string formatted;
        std::string expected;
    };
    // A number given to %p becomes upper-case hexadecimal padded with zeros to eight digits, so
    // 0xabc gives 00000ABC.
    const std::array<Case, 8> cases{{
        {Messages::Format(Messages::ResourceNotFound, {"MyImage_2"}), "MyImage_2 リソースが見つかりません"},
        {Messages::Format(Messages::JpegError, {53}), "JPEG エラー #53"},
        {Messages::Format("%d / %d", {-42, 0}), "-42 / 0"},
        {Messages::Format("%p", {std::uintptr_t{0xabc}}), "00000ABC"},
        {Messages::Format("%p", {std::uintptr_t{0xdeadbeef}}), "DEADBEEF"},
        {Messages::Format(Messages::ExceptionAt, {"EResNotFound", "Quillon", std::uintptr_t{0x4a2b1c}}),
         "EResNotFound がモジュール Quillon の 004A2B1C で発生しました。"},
        {Messages::Format("100%% %s", {"done"}), "100% done"},
        {Messages::Format(Messages::LayoutError,
                          {"TFORM1", 26, 3, Messages::Format(Messages::LayoutClassNotFound, {"TMemoX"})}),
         "TFORM1 の 26 行 3 列: クラス 'TMemoX' が見つかりません"},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(c.formatted, c.expected);
}

// What Format checks at compile time (a call with another count does not compile:
// messages_format_count_mismatch).
static_assert(Messages::ArgumentCount("no conversion") == 0);
// The doubled %% stands for a plain percent sign and takes no argument, so only %s counts.
static_assert(Messages::ArgumentCount("100%% %s") == 1);
static_assert(Messages::ArgumentCount(Messages::LayoutBetween) == 4);
static_assert(Messages::ArgumentCount(Messages::ExceptionAt) == 3);
static_assert(!Messages::ArgumentCount("%x"));
static_assert(!Messages::ArgumentCount("ends in %"));

TEST(MessagesFormat, ShowsEveryArgumentWhateverConversionItStandsFor)
{
    // The argument's own type decides how it is shown, so a number under %s and a text under %d
    // both come out whole.
    EXPECT_EQ(Messages::Format("%s and %d", {7, "seven"}), "7 and seven");
    EXPECT_EQ(Messages::Format("%p", {"at"}), "at");
}

} // namespace
