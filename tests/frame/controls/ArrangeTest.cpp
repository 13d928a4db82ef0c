// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/Arrange.h"
#include "frame/controls/WidgetControl.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// A control with nothing of its own, to be placed.
class TPlainControl : public TWidgetControl<QWidget> {
public:
    using TWidgetControl<QWidget>::TWidgetControl;
    const char* ClassName() const override { return "TPlainControl"; }
};

// The defaults describe a control without alignment, anchored left and top, so a case spells out
// only what differs from that.
struct Stored {
    QRect bounds;
    TAlign align = alNone;
    unsigned anchors = akLeft | akTop;
};

// A plain parent with controls made from stored values, their references
// recorded at the stored client size as a window does after loading.
class Window {
public:
    Window(QSize client, std::initializer_list<Stored> stored)
    {
        parent_.resize(client);
        for (const Stored& s : stored) {
            auto& control = *new TPlainControl(&parent_);
            // Bounds go in first, then the alignment, then any anchors of its own. The anchors are
            // set only where they differ from those that go with the alignment, so a case that
            // names the usual ones leaves the control as SetAlign made it.
            control.SetBounds(s.bounds.x(), s.bounds.y(), s.bounds.width(), s.bounds.height());
            control.SetAlign(s.align);
            if (s.anchors != TControl::AnchorsOfAlign(s.align))
                control.SetAnchors(s.anchors);
            // Kept in creation order, so index i here and in the result of ArrangedFor is the i-th
            // stored entry. The pointers are only borrowed: this class never deletes them, as each
            // control was given parent_ as its parent.
            controls_.push_back(&control);
        }
        // A second pass, so that every control exists with its final alignment and anchors before
        // any reference is taken, and all references are for the same client size.
        for (TControl* control : controls_)
            control->RecordAnchorReference(client);
    }

    // Arranges for the given client size and says where each control went.
    std::vector<QRect> ArrangedFor(QSize client)
    {
        // The controls keep the geometry of the previous call, so calls in a row also test that a
        // result depends on the recorded reference and not on the last size.
        parent_.resize(client);
        ArrangeControls(controls_, client);
        std::vector<QRect> bounds;
        for (const TControl* control : controls_)
            bounds.push_back(control->Widget().geometry());
        return bounds;
    }

    TControl& Control(std::size_t i) { return *controls_[i]; }

private:
    QWidget parent_;
    std::vector<TControl*> controls_;
};

constexpr unsigned allAnchors = akLeft | akTop | akRight | akBottom;

TEST(Arrange, MemoWindowBoxFollowsTheClientSizeWhileTheButtonStays)
{
    Window window({284, 162}, {
        {{8, 3, 75, 25}},
        {{0, 32, 284, 130}, alBottom, allAnchors},
    });
    const QRect button(8, 3, 75, 25);

    // Applied in sequence, so a box that shrank to nothing comes back.
    struct Case {
        QSize client;
        QRect box;
    };
    // The box reaches from 32 to the bottom edge, so its height is the client height less 32: 262
    // gives 230 and 33 gives 1. Below 32 the height stays at 0 and the top moves up with the
    // client's bottom edge, as 20 gives a top of 20. The width is that of the client. The repeated
    // first size must give the first box again.
    constexpr std::array cases{
        Case{{284, 162}, {0, 32, 284, 130}},
        Case{{384, 262}, {0, 32, 384, 230}},
        Case{{384, 33}, {0, 32, 384, 1}},
        Case{{384, 32}, {0, 32, 384, 0}},
        Case{{384, 20}, {0, 20, 384, 0}},
        Case{{384, 0}, {0, 0, 384, 0}},
        Case{{284, 162}, {0, 32, 284, 130}},
        Case{{82, 162}, {0, 32, 82, 130}},
        Case{{40, 100}, {0, 32, 40, 68}},
        Case{{0, 162}, {0, 32, 0, 130}},
        Case{{284, 162}, {0, 32, 284, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "client " << c.client.width() << " x " << c.client.height());
        const std::vector<QRect> placed = window.ArrangedFor(c.client);
        EXPECT_EQ(placed[0], button);
        EXPECT_EQ(placed[1], c.box);
    }
}

// A control anchored to neither of two opposite edges keeps its centre at the same fraction of the
// client. Stored at 20 with width 60, its centre is 50 of 200; in 300 that is 75, so the left edge
// is 75 - 30 = 45. Vertically, the centre 35 of 100 becomes 21 of 60, and the top 21 - 15 = 6.
TEST(Arrange, AnchorsKeepTheDistancesOfTheAnchoredEdges)
{
    // Stored in a client of 200 x 100, arranged for 300 x 150 unless said otherwise.
    struct Case {
        const char* name;
        Stored stored;
        QSize client;
        QRect expected;
    };
    // The client grows by 100 x 50. An edge anchored alone carries the control along, as 10 + 100
    // = 110; two opposite ones stretch it, as 50 + 100 = 150. Shrunk to 40 x 30 with all four
    // anchored, the width would be 50 - 160, so it stops at 0 while left and top stay.
    const std::array cases{
        Case{"left and top", {{10, 20, 50, 30}}, {300, 150}, {10, 20, 50, 30}},
        Case{"right", {{10, 20, 50, 30}, alNone, akRight | akTop}, {300, 150}, {110, 20, 50, 30}},
        Case{"left and right", {{10, 20, 50, 30}, alNone, akLeft | akRight | akTop}, {300, 150}, {10, 20, 150, 30}},
        Case{"bottom", {{10, 20, 50, 30}, alNone, akLeft | akBottom}, {300, 150}, {10, 70, 50, 30}},
        Case{"top and bottom", {{10, 20, 50, 30}, alNone, akLeft | akTop | akBottom}, {300, 150}, {10, 20, 50, 80}},
        Case{"neither left nor right", {{20, 20, 60, 30}, alNone, akTop}, {300, 150}, {45, 20, 60, 30}},
        Case{"neither top nor bottom", {{10, 20, 50, 30}, alNone, akLeft}, {300, 60}, {10, 6, 50, 30}},
        Case{"all four, shrunk below the margins", {{10, 20, 50, 30}, alNone, allAnchors}, {40, 30}, {10, 20, 0, 0}},
        Case{"shrunk, right only", {{150, 20, 50, 30}, alNone, akRight | akTop}, {100, 100}, {50, 20, 50, 30}},
        Case{"bottom alignment's own anchors", {{0, 0, 200, 30}, alBottom, akLeft | akRight | akBottom},
             {300, 150}, {0, 120, 300, 30}},
        Case{"top alignment with the bottom anchored", {{0, 0, 200, 30}, alTop, allAnchors},
             {300, 150}, {0, 0, 300, 80}},
        Case{"left alignment with the right anchored", {{0, 0, 40, 100}, alLeft, allAnchors},
             {300, 150}, {0, 0, 140, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window for each case, so the reference is the stored 200 x 100 and nothing
        // carries over from the case before.
        Window window({200, 100}, {c.stored});
        EXPECT_EQ(window.ArrangedFor(c.client)[0], c.expected);
    }
}

// Top and bottom strips take the full width first, then left and right share the height between
// them, and the client control gets the rest, whatever the order of creation. Strips on the same
// side line up by their stored position.
TEST(Arrange, AlignedControlsTakeTheirEdgesOfWhatIsLeft)
{
    // Created out of visual order: the second top strip lies above the first.
    Window window({200, 100}, {
        {{0, 60, 10, 10}, alClient},
        {{0, 10, 10, 5}, alTop},
        {{0, 0, 10, 10}, alTop},
        {{0, 0, 10, 20}, alBottom},
        {{0, 0, 30, 10}, alLeft},
        {{0, 0, 40, 10}, alRight},
    });
    struct Case {
        QSize client;
        std::array<QRect, 6> expected;
    };
    // At 200 x 100 the tops use 15 and the bottom 20, which leaves 65; left and right leave 200 -
    // 30 - 40 = 130. At 50 x 20 the strips keep their thickness and overlap, while the remaining
    // height, 20 - 15 - 20, and width, 50 - 30 - 40, count as 0. The first size then comes back in
    // full.
    constexpr std::array cases{
        Case{{200, 100},
             {{{30, 15, 130, 65}, {0, 10, 200, 5}, {0, 0, 200, 10}, {0, 80, 200, 20}, {0, 15, 30, 65}, {160, 15, 40, 65}}}},
        Case{{50, 20},
             {{{30, 15, 0, 0}, {0, 10, 50, 5}, {0, 0, 50, 10}, {0, 0, 50, 20}, {0, 15, 30, 0}, {10, 15, 40, 0}}}},
        Case{{200, 100},
             {{{30, 15, 130, 65}, {0, 10, 200, 5}, {0, 0, 200, 10}, {0, 80, 200, 20}, {0, 15, 30, 65}, {160, 15, 40, 65}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "client " << c.client.width() << " x " << c.client.height());
        const std::vector<QRect> placed = window.ArrangedFor(c.client);
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(placed[i], c.expected[i]) << "control " << i;
    }
}

} // namespace
