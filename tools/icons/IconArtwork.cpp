// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "IconArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// How the artwork is laid out at one size; small sizes drop detail and keep
// every straight edge on whole pixels.
struct Design {
    // Width and height of the image, and the key by which Render finds the design. The other
    // measures are pixels at this size.
    int size;
    QRect window;       // outer edge of the window frame
    int border;         // frame width
    qreal radius;       // corner radius of the frame
    int caption;        // caption bar height inside the frame
    int closeBox;       // side of the close button, 0 for none
    QPointF sun;
    qreal sunRadius;
    QLineF brush;       // bristle tip to handle end; a null line for no brush
    qreal brushWidth;
    qreal strokeWidth;  // the paint stroke the brush leaves, 0 for none
    int shadow;         // drop shadow offset, 0 for none
    bool shading;       // gradients and highlights, only where there is room
    bool crisp;         // sun and stroke without antialiasing: soft edges turn to mud this small
};

// Each size is a drawing of its own, not a scaled copy. Shading is for 256 and 48, pixel-exact
// drawing for 24 and 16, and 16 has neither brush nor stroke.
constexpr std::array<Design, 5> Designs{{
    {256, {6, 22, 228, 196}, 8, 22, 34, 22, {72, 106}, 19, {{158, 174}, {251, 251}}, 22, 16, 6, true, false},
    {48, {1, 4, 43, 37}, 2, 4, 8, 6, {13.5, 20.5}, 3.6, {{31, 33}, {47.2, 47.2}}, 4.2, 3, 1, true, false},
    {32, {0, 3, 30, 25}, 1, 2.5, 5, 3, {8.5, 13.5}, 2.5, {{21.5, 23}, {31.5, 31.5}}, 3, 2.2, 0, false, false},
    {24, {0, 2, 23, 19}, 1, 1.5, 4, 0, {7, 11}, 2.5, {{16, 17.5}, {23.6, 23.6}}, 2.4, 1.8, 0, false, true},
    {16, {0, 1, 16, 14}, 1, 1, 3, 0, {4.5, 8.5}, 1.5, {}, 0, 0, 0, false, true},
}};

const QColor Outline(0x22, 0x32, 0x4a);
const QColor CaptionTop(0x4a, 0x8a, 0xe6);
const QColor CaptionBottom(0x2a, 0x5d, 0xb0);
const QColor CloseFace(0xe9, 0xee, 0xf6);
const QColor SkyTop(0xd2, 0xee, 0xff);
const QColor SkyBottom(0x98, 0xcf, 0xf4);
const QColor Sun(0xff, 0xc5, 0x31);
const QColor SunEdge(0xf0, 0x9a, 0x00);
const QColor FarHill(0x86, 0xca, 0x6c);
const QColor NearHill(0x3a, 0x9a, 0x46);
const QColor Paint(0xf2, 0x5c, 0x2e);
const QColor Wood(0x9a, 0x62, 0x2e);
const QColor WoodLight(0xc8, 0x8a, 0x4a);
const QColor Ferrule(0xb4, 0xbe, 0xc8);

// Turns fractions of a rectangle into a point. Values below 0 or above 1 are allowed and lie
// outside it.
QPointF At(const QRectF& r, qreal fx, qreal fy)
{
    return {r.left() + fx * r.width(), r.top() + fy * r.height()};
}

// A disc set pixel by pixel with a one-pixel soft rim: rounder than an aliased
// ellipse and sharper than an antialiased one at a radius of one or two pixels.
void DrawPixelDisc(QPainter& p, QPointF centre, qreal radius, QColor colour)
{
    // A pixel beyond this box has its centre at least radius + 0.5 away, where the cover is 0, so
    // nothing is cut off.
    const int x0 = int(std::floor(centre.x() - radius)), x1 = int(std::ceil(centre.x() + radius));
    const int y0 = int(std::floor(centre.y() - radius)), y1 = int(std::ceil(centre.y() + radius));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const qreal distance = QLineF(centre, QPointF(x + 0.5, y + 0.5)).length();
            // With centre (4.5, 8.5) and radius 1.5, pixel (5, 8) is 1 away and gets full cover,
            // (5, 9) is 1.41 away and gets 0.59, and (6, 8) is 2 away and gets none.
            const qreal cover = std::clamp(radius + 0.5 - distance, 0.0, 1.0);
            if (cover > 0) {
                colour.setAlphaF(float(cover));
                p.fillRect(QRect(x, y, 1, 1), colour);
            }
        }
    }
}

void DrawShadow(QPainter& p, const Design& d)
{
    // Stacked faint rounded rectangles read as a soft shadow without a blur filter.
    const QRectF base = QRectF(d.window).translated(d.shadow / 2.0, d.shadow);
    // Only the 256 design gets six rings; the 48 one gets a single rectangle.
    const int rings = d.shading && d.size > 64 ? 6 : 1;
    for (int i = 0; i < rings; ++i) {
        // Rings shrink from 6 pixels of growth to 1. Where all six overlap, their alpha of 14 adds
        // up to about 73, close to the 70 of the single ring.
        const qreal grow = rings == 1 ? 0 : (rings - i) * 1.0;
        p.setBrush(QColor(0, 0, 0, rings == 1 ? 70 : 14));
        p.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), d.radius + grow, d.radius + grow);
    }
}

void DrawCloseBox(QPainter& p, const Design& d, const QRectF& caption)
{
    // The same gap above, below and to the right of the button; for size 256 it is (34 - 22) / 2 =
    // 6.
    const qreal margin = (caption.height() - d.closeBox) / 2.0;
    const QRectF box(caption.right() - margin - d.closeBox, caption.top() + margin, d.closeBox, d.closeBox);
    p.setBrush(CloseFace);
    p.drawRect(box);
    // A button of 6 or 3 pixels, as at 48 and 32, stays a plain square, as a cross would not be
    // legible.
    if (d.closeBox < 8)
        return;
    const qreal inset = d.closeBox * 0.28;
    p.setPen(QPen(Outline, d.closeBox * 0.16, Qt::SolidLine, Qt::RoundCap));
    const QRectF cross = box.adjusted(inset, inset, -inset, -inset);
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
    // The other drawing functions fill shapes without setting a pen, so one left behind would
    // outline them.
    p.setPen(Qt::NoPen);
}

// Paints from back to front: sky, sun, far hill, near hill. It relies on the caller's clip,
// because both hills reach beyond the view.
void DrawLandscape(QPainter& p, const Design& d, const QRectF& view)
{
    if (d.shading) {
        QLinearGradient sky(view.topLeft(), view.bottomLeft());
        sky.setColorAt(0, SkyTop);
        sky.setColorAt(1, SkyBottom);
        p.fillRect(view, sky);
    } else {
        p.fillRect(view, SkyBottom.lighter(108));
    }

    if (d.crisp) {
        DrawPixelDisc(p, d.sun, d.sunRadius, Sun);
    } else {
        p.setBrush(Sun);
        if (d.shading)
            p.setPen(QPen(SunEdge, d.sunRadius * 0.12));
        p.drawEllipse(d.sun, d.sunRadius, d.sunRadius);
        p.setPen(Qt::NoPen);
    }

    // Running from -0.05 to 1.05 puts the sides and the bottom edge outside the view, where the
    // clip removes their soft edges.
    QPainterPath far(At(view, -0.05, 0.70));
    far.cubicTo(At(view, 0.30, 0.55), At(view, 0.55, 0.28), At(view, 0.78, 0.34));
    far.cubicTo(At(view, 0.92, 0.38), At(view, 1.0, 0.50), At(view, 1.05, 0.52));
    far.lineTo(At(view, 1.05, 1.05));
    far.lineTo(At(view, -0.05, 1.05));
    p.setBrush(FarHill);
    p.drawPath(far);

    QPainterPath near(At(view, -0.05, 0.62));
    near.cubicTo(At(view, 0.20, 0.52), At(view, 0.40, 0.62), At(view, 0.62, 0.80));
    near.cubicTo(At(view, 0.78, 0.92), At(view, 0.95, 0.88), At(view, 1.05, 0.86));
    near.lineTo(At(view, 1.05, 1.05));
    near.lineTo(At(view, -0.05, 1.05));
    p.setBrush(NearHill);
    p.drawPath(near);
}

void DrawStroke(QPainter& p, const Design& d, const QRectF& view)
{
    QPainterPath stroke(At(view, 0.10, 0.86));
    // Ends at the bristle tip, so the brush drawn later sits at the end of its own stroke.
    stroke.cubicTo(At(view, 0.30, 0.62), At(view, 0.45, 0.96), d.brush.p1());
    p.setRenderHint(QPainter::Antialiasing, !d.crisp);
    p.strokePath(stroke, QPen(Paint, d.strokeWidth, Qt::SolidLine, Qt::RoundCap));
    // Switched on again for the close button and the brush, which follow.
    p.setRenderHint(QPainter::Antialiasing);
}

void DrawBrush(QPainter& p, const Design& d)
{
    const QLineF axis = d.brush;
    // Unit vector from tip to handle. The division needs a brush of non-zero length, which is why
    // Render skips a null line.
    const QPointF along = (axis.p2() - axis.p1()) / axis.length();
    const QPointF across(-along.y(), along.x());
    const qreal w = d.brushWidth;
    // All parts are multiples of the brush width. At 22 the bristles are 39.6 long and the ferrule
    // 22.
    const QPointF ferruleStart = axis.p1() + along * (w * 1.8);
    const QPointF ferruleEnd = ferruleStart + along * (w * 1.0);

    // Handle first, so the ferrule covers its end.
    p.setPen(QPen(Outline, w + (d.shading ? w * 0.25 : 1.0), Qt::SolidLine, Qt::RoundCap));
    // A wider line under the wood leaves an outline on both sides: at width 22 the pen is 27.5, so
    // 2.75 show on each side.
    p.drawLine(ferruleStart, axis.p2());
    p.setPen(QPen(Wood, w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(ferruleEnd, axis.p2());
    if (d.shading) {
        p.setPen(QPen(WoodLight, w * 0.3, Qt::SolidLine, Qt::RoundCap));
        // Moved off the axis and shortened by one width at both ends, so the highlight keeps clear
        // of the ferrule and the rounded handle end.
        p.drawLine(ferruleEnd + across * (w * 0.22) + along * w, axis.p2() + across * (w * 0.22) - along * w);
    }
    p.setPen(QPen(Ferrule, w * 1.1, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(ferruleStart, ferruleEnd);
    p.setPen(Qt::NoPen);

    // Bristles taper to the tip, wet with the paint they laid down.
    QPainterPath bristles(ferruleStart + across * (w * 0.55));
    // Starts at half the ferrule's width of 1.1, so the bristles join it without a step.
    bristles.quadTo(axis.p1() + along * (w * 0.9) + across * (w * 0.6), axis.p1());
    bristles.quadTo(axis.p1() + along * (w * 0.9) - across * (w * 0.6), ferruleStart - across * (w * 0.55));
    bristles.closeSubpath();
    p.setBrush(Paint);
    p.drawPath(bristles);
}

} // namespace

// Paints back to front and returns an image with a transparent ground. A size without a design
// throws; nothing is scaled to fit.
QImage IconArtwork::Render(int size)
{
    const auto found = std::find_if(Designs.begin(), Designs.end(), [size](const Design& d) { return d.size == size; });
    if (found == Designs.end())
        throw std::invalid_argument("no icon design for this size");
    const Design& d = *found;

    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it has to be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    if (d.shadow > 0)
        DrawShadow(p, d);

    const QRectF frame(d.window);
    p.setBrush(Outline);
    p.drawRoundedRect(frame, d.radius, d.radius);

    // The frame is a filled shape; what stays visible of it is the border that the inner parts do
    // not cover.
    const QRectF inner = frame.adjusted(d.border, d.border, -d.border, -d.border);
    // Taking the border off the radius keeps both curves parallel, 22 - 8 = 14 at size 256. The
    // lower bound covers a border wider than the radius.
    const qreal innerRadius = std::max<qreal>(d.radius - d.border, 0);
    QPainterPath innerPath;
    innerPath.addRoundedRect(inner, innerRadius, innerRadius);
    p.setClipPath(innerPath);

    const QRectF caption(inner.left(), inner.top(), inner.width(), d.caption);
    if (d.shading) {
        QLinearGradient bar(caption.topLeft(), caption.bottomLeft());
        bar.setColorAt(0, CaptionTop);
        bar.setColorAt(1, CaptionBottom);
        p.fillRect(caption, bar);
    } else {
        p.fillRect(caption, CaptionBottom);
    }

    // Leaves a line of the frame colour under the caption: 4 pixels at size 256, and at least 1
    // where halving a border of 1 gives 0.
    const int separator = std::max(1, d.border / 2);
    const QRectF view = inner.adjusted(0, d.caption + separator, 0, 0);
    // Intersecting keeps the rounded lower corners of the inner path; replacing the clip would let
    // the landscape paint over them.
    p.setClipRect(view.intersected(inner), Qt::IntersectClip);
    DrawLandscape(p, d, view);
    if (d.strokeWidth > 0)
        DrawStroke(p, d, view);
    // The brush reaches over the frame and needs no clip: at size 256 its handle ends at (251,
    // 251), while the window ends at (234, 218).
    p.setClipping(false);

    if (d.closeBox > 0)
        DrawCloseBox(p, d, caption);
    if (!d.brush.isNull())
        DrawBrush(p, d);
    return image;
}
