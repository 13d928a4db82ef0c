// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "vistrel/graphics/JpegMessages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// Checks that Release6bNumber turns the message codes of the libjpeg headers in use into release
// 6b's numbers, and returns codes outside the list unchanged.
struct MessageCase {
    int libraryCode;
    // Written as a literal, since the jerror.h constants shift with the interface version.
    int release6b;
};

// The jpeg8 interface numbers each of these above 49 otherwise (50 is 52 there).
TEST(JpegMessages, TheLibrarysMessagesGetRelease6bsNumbersByName)
{
    const std::array<MessageCase, 9> cases{{
        {JERR_BAD_COMPONENT_ID, 5},
        {JERR_BAD_PRECISION, 15},
        {JERR_INPUT_EMPTY, 42},
        {JERR_NO_HUFF_TABLE, 50},
        {JERR_NO_IMAGE, 51},
        {JERR_NO_QUANT_TABLE, 52},
        {JERR_NO_SOI, 53},
        {JERR_SOF_NO_SOS, 59},
        {JERR_SOF_UNSUPPORTED, 60},
    }};
    for (const MessageCase& c : cases)
        EXPECT_EQ(Release6bNumber(c.libraryCode), c.release6b) << "library code " << c.libraryCode;
}

TEST(JpegMessages, CodesOutsideTheLibrarysListStayAsTheyAre)
{
    EXPECT_EQ(Release6bNumber(-1), -1);
    // The enum's closing entry, one past the last real message, so this and -1 test just outside
    // both ends.
    EXPECT_EQ(Release6bNumber(JMSG_LASTMSGCODE), JMSG_LASTMSGCODE);
}

} // namespace
