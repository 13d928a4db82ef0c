// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/Arrange.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// One axis of a control's bounds.
struct Extent {
    int start;
    int length;
};

// Anchoring along one axis: an anchored edge keeps its distance from the
// client edge on its side; a control anchored on neither side keeps its centre
// at the same proportion of the client length.
Extent Anchor(bool nearEdge, bool farEdge, Extent reference, int referenceClient, int client)
{
    if (nearEdge && farEdge)
        return {reference.start, client - (referenceClient - reference.length)};
    if (farEdge)
        return {client - (referenceClient - reference.start), reference.length};
    if (nearEdge || referenceClient <= 0)
        return reference;
    const double centre = (reference.start + reference.length / 2.0) * client / referenceClient;
    return {static_cast<int>(std::lround(centre - reference.length / 2.0)), reference.length};
}

QRect Anchored(const TControl& control, QSize client)
{
    const unsigned anchors = control.Anchors();
    const TControl::AnchorReference& reference = control.Reference();
    const QRect& bounds = reference.bounds;
    const Extent x = Anchor(anchors & akLeft, anchors & akRight, {bounds.x(), bounds.width()},
                            reference.parentClient.width(), client.width());
    const Extent y = Anchor(anchors & akTop, anchors & akBottom, {bounds.y(), bounds.height()},
                            reference.parentClient.height(), client.height());
    return {x.start, y.start, std::max(x.length, 0), std::max(y.length, 0)};
}

// The part of the client area that aligned controls have not taken yet.
struct FreeArea {
    int left;
    int top;
    int right;
    int bottom;

    int Width() const { return std::max(right - left, 0); }
    int Height() const { return std::max(bottom - top, 0); }
};

// Puts a control of the given alignment against its edge of the free area and
// takes that strip from the area.
QRect Align(TAlign align, QRect bounds, FreeArea& free)
{
    const int width = bounds.width();
    const int height = bounds.height();
    switch (align) {
    case alNone:
        break;
    case alTop:
        bounds = {free.left, free.top, free.Width(), height};
        free.top += height;
        break;
    case alBottom:
        bounds = {free.left, free.bottom - height, free.Width(), height};
        free.bottom -= height;
        break;
    case alLeft:
        bounds = {free.left, free.top, width, free.Height()};
        free.left += width;
        break;
    case alRight:
        bounds = {free.right - width, free.top, width, free.Height()};
        free.right -= width;
        break;
    case alClient:
        bounds = {free.left, free.top, free.Width(), free.Height()};
        break;
    }
    return bounds;
}

// Controls of one alignment go in their order along the edge they stand
// against: the one nearest to that edge first.
int DistanceFromEdge(TAlign align, const QRect& bounds)
{
    switch (align) {
    case alTop: return bounds.y();
    case alBottom: return -(bounds.y() + bounds.height());
    case alLeft: return bounds.x();
    case alRight: return -(bounds.x() + bounds.width());
    case alNone:
    case alClient: return 0;
    }
    return 0;
}

} // namespace

void ArrangeControls(std::span<TControl* const> controls, QSize clientSize)
{
    struct Placing {
        TControl* control;
        QRect bounds;
    };
    std::vector<Placing> placings;
    placings.reserve(controls.size());
    for (TControl* control : controls) {
        const bool ownAnchors = control->Anchors() != TControl::AnchorsOfAlign(control->Align());
        const QRect current(control->Left(), control->Top(), control->Width(), control->Height());
        placings.push_back({control, ownAnchors ? Anchored(*control, clientSize) : current});
    }

    FreeArea free{0, 0, clientSize.width(), clientSize.height()};
    for (const TAlign align : std::array{alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<Placing*> aligned;
        for (Placing& placing : placings)
            if (placing.control->Align() == align)
                aligned.push_back(&placing);
        std::stable_sort(aligned.begin(), aligned.end(), [align](const Placing* a, const Placing* b) {
            return DistanceFromEdge(align, a->bounds) < DistanceFromEdge(align, b->bounds);
        });
        for (Placing* placing : aligned)
            placing->bounds = Align(align, placing->bounds, free);
    }

    for (const Placing& placing : placings)
        placing.control->SetBounds(placing.bounds.x(), placing.bounds.y(), placing.bounds.width(),
                                   placing.bounds.height());
}
