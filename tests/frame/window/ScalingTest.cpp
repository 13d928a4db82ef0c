// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "QtPrinters.h"
#include "TestFaces.h"
#include "TestForm.h"

#include "frame/controls/Control.h"
#include "frame/storedlayout/Parser.h"
#include "frame/window/LayoutLoader.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>

namespace {

// Checks the arithmetic and the steps by which a window grows with the screen resolution. The
// later tests lean on the rounding that MulDivRound is held to here: the window font follows the
// resolution directly, a control scales its edges, and a form scales its layout by the text height
// its font measures. To steer that last test, ResolutionGivingTextHeight searches for a resolution
// that yields a wanted height, and the form is then scaled to it.
TEST(MulDivRound, RoundsHalvesAwayFromZero)
{
    struct Case {
        int value, multiplier, divider, expected;
    };
    constexpr std::array<Case, 14> cases{{
        {1, 1, 2, 1}, {-1, 1, 2, -1}, {3, 1, 2, 2}, {-3, 1, 2, -2},
        {5, 1, 4, 1}, {-5, 1, 4, -1}, {7, 1, 4, 2}, {-7, 1, 4, -2},
        {8, 17, 13, 10}, {83, 17, 13, 109}, {75, 17, 13, 98}, {214, 17, 13, 280},
        {-11, 144, 96, -17}, {0, 17, 13, 0},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(MulDivRound(c.value, c.multiplier, c.divider), c.expected)
            << c.value << " * " << c.multiplier << " / " << c.divider;
}

TEST(MulDivRound, SaturatesWhereTheResultLeavesInt)
{
    constexpr int highest = std::numeric_limits<int>::max();
    constexpr int lowest = std::numeric_limits<int>::min();
    struct Case {
        int value, multiplier, divider, expected;
    };
    // The products fit in 64 bits, but the quotients do not fit in int. The lowest int has no
    // positive twin: -2147483648 * -1 is one above the highest, so 2147483647 is expected.
    constexpr std::array<Case, 4> cases{{
        {highest, highest, 1, highest}, {lowest, highest, 1, lowest}, {lowest, -1, 1, highest}, {lowest, 1, -1, highest},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(MulDivRound(c.value, c.multiplier, c.divider), c.expected)
            << c.value << " * " << c.multiplier << " / " << c.divider;
}

TEST(FormScaling, WindowFontFollowsTheResolution)
{
    struct Case {
        int pixelsPerInch, fontHeight;
    };
    // Each height is -11 * pixelsPerInch / 96, rounded: 112 gives -12.83, hence -13, and the tie
    // at 144, -16.5, goes away from zero to -17.
    constexpr std::array<Case, 5> cases{{{96, -11}, {112, -13}, {120, -14}, {144, -17}, {192, -22}}};
    for (const Case& c : cases) {
        TTestForm form;
        form.ScaleForResolution(c.pixelsPerInch);
        EXPECT_EQ(form.Font().Height(), c.fontHeight) << c.pixelsPerInch << " pixels per inch";
    }
}

TEST(ControlScaling, ScalesEdgesSoThatMeetingEdgesStillMeet)
{
    struct Case {
        QRect stored, scaled;
    };
    // 17 / 13: right edge 83 becomes 109, where scaling the width alone would give 98.
    constexpr std::array<Case, 3> cases{{
        {{8, 3, 75, 25}, {10, 4, 99, 33}},
        {{0, 32, 284, 130}, {0, 42, 371, 170}},
        {{83, 0, 75, 25}, {109, 0, 98, 33}},
    }};
    QWidget parent;
    for (const Case& c : cases) {
        // A new button for each case, so that no case starts from bounds already scaled.
        TButton button(&parent);
        button.SetBounds(c.stored.x(), c.stored.y(), c.stored.width(), c.stored.height());
        // Heights follow from the edges too: top 3 goes to 4 and bottom 28 to 37, which leaves 33.
        button.ScaleBy(17, 13);
        EXPECT_EQ(button.Widget().geometry(), c.scaled);
    }
}

// A resolution other than 96 at which the window font in that face measures the given text height.
std::optional<int> ResolutionGivingTextHeight(const QString& face, int textHeight)
{
    for (int ppi = 97; ppi <= 480; ++ppi) {
        TFont font;
        font.SetName(face.toStdString());
        // Rounding keeps neighbouring resolutions on one pixel size: 97 still gives -11, and 118
        // is the first to give -14.
        font.SetHeight(MulDivRound(-11, ppi, 96));
        if (QFontMetrics(font.ToQFont()).height() == textHeight)
            return ppi;
    }
    // Rounded sizes can skip a text height, so the caller must check before using the result.
    return std::nullopt;
}

TEST(FormScaling, ScalesTheLayoutByTheMeasuredTextHeightOnly)
{
    struct Case {
        int textHeight;
        int left, width, clientWidth;
    };
    // At 13 nothing moves although the resolution is not 96. The face measures
    // 13 at pixel size 11, 16 at 14 and 18 at 15.
    constexpr std::array<Case, 3> cases{{{13, 8, 75, 214}, {16, 10, 92, 263}, {18, 11, 104, 296}}};
    const QString face = test_faces::Load(test_faces::StandIn);
    ASSERT_FALSE(face.isEmpty()) << test_faces::StandIn;
    for (const Case& c : cases) {
        const std::optional<int> pixelsPerInch = ResolutionGivingTextHeight(face, c.textHeight);
        ASSERT_TRUE(pixelsPerInch) << face.toStdString() << " measures text height " << c.textHeight
                                   << " at no resolution";
        TTestForm form;
        // Loading comes before scaling: Button1 is null until the layout is applied, and the face
        // named here must be the one the resolution was searched with.
        ApplyLayout(form, layout::Parse(R"(TTestForm TestForm {
  ClientWidth: 214
  ClientHeight: 162
  Font.Name: ")" + face.toStdString() + R"("
  TButton Button1 { Left: 8 Top: 3 Width: 75 Height: 25 }
})"), form.Binding());
        form.ScaleForResolution(*pixelsPerInch);
        const std::string where = "text height " + std::to_string(c.textHeight) + " with " + face.toStdString() +
                                  " at " + std::to_string(*pixelsPerInch);
        // The factor is textHeight / 13. At 16, left 8 gives 9.85, so 10, and right edge 83 gives
        // 102, which leaves a width of 92.
        EXPECT_EQ(form.Button1->Left(), c.left) << where;
        EXPECT_EQ(form.Button1->Width(), c.width) << where;
        EXPECT_EQ(form.width(), c.clientWidth) << where;
    }
}

} // namespace
