// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "IconArtwork.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The window both icons show at one size; small sizes drop detail and keep every
// straight edge on whole pixels.
struct Frame {
    int size;
    QRect window;       // outer edge of the window frame
    int border;         // frame width
    qreal radius;       // corner radius of the frame
    int caption;        // caption bar height inside the frame
    int closeBox;       // side of the close button, 0 for none
    int shadow;         // drop shadow offset, 0 for none
    bool shading;       // gradients and highlights, only where there is room
    bool crisp;         // round shapes and strokes without antialiasing: soft edges turn to mud this small
};

// Vistrel's landscape and the brush painting on it.
struct Landscape {
    QPointF sun;
    qreal sunRadius;
    QLineF brush;       // bristle tip to handle end; a null line for no brush
    qreal brushWidth;
    qreal strokeWidth;  // the paint stroke the brush leaves, 0 for none
};

// Quillon's ruled sheet and the pencil writing on it.
struct Memo {
    int rules;          // ruled lines on the sheet
    qreal ruleWidth;
    int written;        // lines with writing on them, from the top
    QLineF pencil;      // point to eraser end; a null line for no pencil
    qreal pencilWidth;
};

struct Design {
    Frame frame;
    Landscape landscape;
    Memo memo;
};

constexpr std::array<Design, 7> Designs{{
    {{256, {6, 22, 228, 196}, 8, 22, 34, 22, 6, true, false},
     {{72, 106}, 19, {{158, 174}, {251, 251}}, 22, 16},
     {6, 3, 4, {{150, 170}, {250, 250}}, 22}},
    {{128, {3, 11, 114, 98}, 4, 11, 17, 11, 3, true, false},
     {{36, 53}, 9.5, {{79, 87}, {125.5, 125.5}}, 11, 8},
     {5, 1.6, 3, {{75, 85}, {125, 125}}, 11}},
    {{64, {2, 6, 57, 49}, 2, 6, 9, 6, 2, true, false},
     {{18.5, 27.5}, 5, {{40, 44}, {63, 63}}, 5.6, 4.2},
     {4, 1, 3, {{38, 43}, {62.5, 62.5}}, 5.6}},
    {{48, {1, 4, 43, 37}, 2, 4, 8, 6, 1, true, false},
     {{13.5, 20.5}, 3.6, {{31, 33}, {47.2, 47.2}}, 4.2, 3},
     {4, 1, 2, {{29, 32}, {47, 47}}, 4.4}},
    {{32, {0, 3, 30, 25}, 1, 2.5, 5, 3, 0, false, false},
     {{8.5, 13.5}, 2.5, {{21.5, 23}, {31.5, 31.5}}, 3, 2.2},
     {3, 1, 2, {{20.5, 22.5}, {31.5, 31.5}}, 3.2}},
    {{24, {0, 2, 23, 19}, 1, 1.5, 4, 0, 0, false, true},
     {{7, 11}, 2.5, {{16, 17.5}, {23.6, 23.6}}, 2.4, 1.8},
     {3, 1, 2, {{16, 17}, {23.6, 23.6}}, 2.6}},
    {{16, {0, 1, 16, 14}, 1, 1, 3, 0, 0, false, true}, {{4.5, 8.5}, 1.5, {}, 0, 0}, {2, 1, 1, {}, 0}},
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
const QColor PaperTop(0xff, 0xfe, 0xf6);
const QColor PaperBottom(0xf4, 0xee, 0xd4);
const QColor Rule(0x8c, 0xb4, 0xe0);
const QColor Margin(0xe8, 0x6a, 0x6a);
const QColor Ink(0x1f, 0x3c, 0x88);
const QColor PencilBody(0xf6, 0xc3, 0x43);
const QColor PencilSide(0xd9, 0x9a, 0x16);
const QColor PencilWood(0xf0, 0xd0, 0xa0);
const QColor Graphite(0x3a, 0x3a, 0x42);
const QColor Eraser(0xf0, 0x8a, 0x9c);

// Turns fractions of a rectangle into a point. Values below 0 or above 1 are allowed and lie
// outside it.
QPointF At(const QRectF& r, qreal fx, qreal fy)
{
    return {r.left() + fx * r.width(), r.top() + fy * r.height()};
}

// A painter that keeps what is drawn inside one path by cutting each shape to it,
// as an SVG file holds no clipping.
class Clipped {
public:
    Clipped(QPainter& p, const QPainterPath& clip)
        : p_(p)
        , clip_(clip)
    {
    }

    void Fill(const QPainterPath& path, const QBrush& brush) { p_.fillPath(path.intersected(clip_), brush); }

    void Fill(const QRectF& rect, const QBrush& brush)
    {
        QPainterPath path;
        path.addRect(rect);
        Fill(path, brush);
    }

    void Stroke(const QPainterPath& path, const QPen& pen)
    {
        QPainterPathStroker stroker(pen);
        Fill(stroker.createStroke(path), pen.brush());
    }

private:
    QPainter& p_;
    QPainterPath clip_;
};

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

void DrawShadow(QPainter& p, const Frame& f)
{
    // Stacked faint rounded rectangles read as a soft shadow without a blur filter.
    const QRectF base = QRectF(f.window).translated(f.shadow / 2.0, f.shadow);
    const int rings = f.shading && f.size > 64 ? 6 : 1;
    for (int i = 0; i < rings; ++i) {
        const qreal grow = rings == 1 ? 0 : (rings - i) * (f.size / 256.0);
        p.setBrush(QColor(0, 0, 0, rings == 1 ? 70 : 14));
        p.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), f.radius + grow, f.radius + grow);
    }
}

void DrawCloseBox(QPainter& p, const Frame& f, const QRectF& caption)
{
    const qreal margin = (caption.height() - f.closeBox) / 2.0;
    const QRectF box(caption.right() - margin - f.closeBox, caption.top() + margin, f.closeBox, f.closeBox);
    p.setBrush(CloseFace);
    p.drawRect(box);
    if (f.closeBox < 8)
        return;
    const qreal inset = f.closeBox * 0.28;
    p.setPen(QPen(Outline, f.closeBox * 0.16, Qt::SolidLine, Qt::RoundCap));
    const QRectF cross = box.adjusted(inset, inset, -inset, -inset);
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
    p.setPen(Qt::NoPen);
}

// The frame, its caption bar and close box; the area below the caption, where the
// program's picture goes, is returned with the path that rounds its corners.
std::pair<QRectF, QPainterPath> DrawWindow(QPainter& p, const Frame& f)
{
    if (f.shadow > 0)
        DrawShadow(p, f);
    const QRectF frame(f.window);
    p.setBrush(Outline);
    p.drawRoundedRect(frame, f.radius, f.radius);

    const QRectF inner = frame.adjusted(f.border, f.border, -f.border, -f.border);
    const qreal innerRadius = std::max<qreal>(f.radius - f.border, 0);
    QPainterPath innerPath;
    innerPath.addRoundedRect(inner, innerRadius, innerRadius);
    Clipped window(p, innerPath);

    const QRectF caption(inner.left(), inner.top(), inner.width(), f.caption);
    if (f.shading) {
        QLinearGradient bar(caption.topLeft(), caption.bottomLeft());
        bar.setColorAt(0, CaptionTop);
        bar.setColorAt(1, CaptionBottom);
        window.Fill(caption, bar);
    } else {
        window.Fill(caption, CaptionBottom);
    }
    if (f.closeBox > 0)
        DrawCloseBox(p, f, caption);

    const int separator = std::max(1, f.border / 2);
    const QRectF view = inner.adjusted(0, f.caption + separator, 0, 0);
    QPainterPath viewPath;
    viewPath.addRect(view);
    return {view, innerPath.intersected(viewPath)};
}

void DrawLandscape(QPainter& p, const Frame& f, const Landscape& d, const QRectF& view, const QPainterPath& clip)
{
    Clipped area(p, clip);
    if (f.shading) {
        QLinearGradient sky(view.topLeft(), view.bottomLeft());
        sky.setColorAt(0, SkyTop);
        sky.setColorAt(1, SkyBottom);
        area.Fill(view, sky);
    } else {
        area.Fill(view, SkyBottom.lighter(108));
    }

    if (f.crisp) {
        DrawPixelDisc(p, d.sun, d.sunRadius, Sun);
    } else {
        p.setBrush(Sun);
        if (f.shading)
            p.setPen(QPen(SunEdge, d.sunRadius * 0.12));
        p.drawEllipse(d.sun, d.sunRadius, d.sunRadius);
        p.setPen(Qt::NoPen);
    }

    QPainterPath far(At(view, -0.05, 0.70));
    far.cubicTo(At(view, 0.30, 0.55), At(view, 0.55, 0.28), At(view, 0.78, 0.34));
    far.cubicTo(At(view, 0.92, 0.38), At(view, 1.0, 0.50), At(view, 1.05, 0.52));
    far.lineTo(At(view, 1.05, 1.05));
    far.lineTo(At(view, -0.05, 1.05));
    area.Fill(far, FarHill);

    QPainterPath near(At(view, -0.05, 0.62));
    near.cubicTo(At(view, 0.20, 0.52), At(view, 0.40, 0.62), At(view, 0.62, 0.80));
    near.cubicTo(At(view, 0.78, 0.92), At(view, 0.95, 0.88), At(view, 1.05, 0.86));
    near.lineTo(At(view, 1.05, 1.05));
    near.lineTo(At(view, -0.05, 1.05));
    area.Fill(near, NearHill);

    if (d.strokeWidth > 0) {
        QPainterPath stroke(At(view, 0.10, 0.86));
        stroke.cubicTo(At(view, 0.30, 0.62), At(view, 0.45, 0.96), d.brush.p1());
        p.setRenderHint(QPainter::Antialiasing, !f.crisp);
        area.Stroke(stroke, QPen(Paint, d.strokeWidth, Qt::SolidLine, Qt::RoundCap));
        p.setRenderHint(QPainter::Antialiasing);
    }
}

void DrawBrush(QPainter& p, const Frame& f, const Landscape& d)
{
    const QLineF axis = d.brush;
    const QPointF along = (axis.p2() - axis.p1()) / axis.length();
    const QPointF across(-along.y(), along.x());
    const qreal w = d.brushWidth;
    const QPointF ferruleStart = axis.p1() + along * (w * 1.8);
    const QPointF ferruleEnd = ferruleStart + along * (w * 1.0);

    // Handle first, so the ferrule covers its end.
    p.setPen(QPen(Outline, w + (f.shading ? w * 0.25 : 1.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(ferruleStart, axis.p2());
    p.setPen(QPen(Wood, w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(ferruleEnd, axis.p2());
    if (f.shading) {
        p.setPen(QPen(WoodLight, w * 0.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(ferruleEnd + across * (w * 0.22) + along * w, axis.p2() + across * (w * 0.22) - along * w);
    }
    p.setPen(QPen(Ferrule, w * 1.1, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(ferruleStart, ferruleEnd);
    p.setPen(Qt::NoPen);

    // Bristles taper to the tip, wet with the paint they laid down.
    QPainterPath bristles(ferruleStart + across * (w * 0.55));
    bristles.quadTo(axis.p1() + along * (w * 0.9) + across * (w * 0.6), axis.p1());
    bristles.quadTo(axis.p1() + along * (w * 0.9) - across * (w * 0.6), ferruleStart - across * (w * 0.55));
    bristles.closeSubpath();
    p.setBrush(Paint);
    p.drawPath(bristles);
}

// A line of handwriting: a run of loops above the rule at baseline, from x0 to x1.
QPainterPath Handwriting(qreal x0, qreal x1, qreal baseline, qreal height)
{
    QPainterPath path(QPointF(x0, baseline));
    const qreal step = height * 0.9;
    bool up = true;
    for (qreal x = x0; x + step <= x1; x += step, up = !up) {
        const qreal top = baseline - (up ? height : height * 0.55);
        path.cubicTo(QPointF(x + step * 0.15, top), QPointF(x + step * 0.85, top), QPointF(x + step, baseline));
    }
    return path;
}

void DrawMemo(QPainter& p, const Frame& f, const Memo& d, const QRectF& view, const QPainterPath& clip)
{
    Clipped sheet(p, clip);
    if (f.shading) {
        QLinearGradient paper(view.topLeft(), view.bottomLeft());
        paper.setColorAt(0, PaperTop);
        paper.setColorAt(1, PaperBottom);
        sheet.Fill(view, paper);
    } else {
        sheet.Fill(view, PaperTop);
    }

    // Whole pixel rows and columns where the rules are one pixel wide.
    const auto snap = [&](qreal v) { return d.ruleWidth <= 1 ? std::floor(v) : v; };
    const qreal gap = view.height() / (d.rules + 1);
    const qreal margin = snap(view.left() + view.width() * 0.16);
    p.setRenderHint(QPainter::Antialiasing, !f.crisp);
    for (int i = 1; i <= d.rules; ++i) {
        const qreal y = snap(view.top() + gap * i);
        sheet.Fill(QRectF(view.left(), y, view.width(), d.ruleWidth), Rule);
        if (i > d.written)
            continue;
        // Lines of writing of unequal lengths, as a note has.
        constexpr std::array<qreal, 4> ends{0.78, 0.62, 0.86, 0.48};
        const qreal x0 = margin + d.ruleWidth * 2 + (f.size >= 64 ? gap * 0.2 : 1);
        const qreal x1 = view.left() + view.width() * ends[std::size_t(i - 1) % ends.size()];
        if (f.size >= 64) {
            sheet.Stroke(Handwriting(x0, x1, y - d.ruleWidth, gap * 0.5),
                         QPen(Ink, d.ruleWidth * 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        } else {
            sheet.Fill(QRectF(x0, y - 1 - (gap > 4 ? 1 : 0), x1 - x0, gap > 4 ? 2 : 1), Ink);
        }
    }
    sheet.Fill(QRectF(margin, view.top(), d.ruleWidth, view.height()), Margin);
    p.setRenderHint(QPainter::Antialiasing);
}

void DrawPencil(QPainter& p, const Frame& f, const Memo& d)
{
    const QLineF axis = d.pencil;
    const QPointF along = (axis.p2() - axis.p1()) / axis.length();
    const QPointF across(-along.y(), along.x());
    const qreal w = d.pencilWidth;
    const qreal half = w / 2;
    const QPointF coneEnd = axis.p1() + along * (w * 1.3);
    const QPointF eraserStart = axis.p2() - along * (w * 0.9);
    const QPointF ferruleStart = eraserStart - along * (w * 0.5);

    const auto band = [&](QPointF from, QPointF to, qreal a, qreal b) {
        QPainterPath path(from + across * a);
        path.lineTo(to + across * a);
        path.lineTo(to + across * b);
        path.lineTo(from + across * b);
        path.closeSubpath();
        return path;
    };

    // The outline first: body and cone in one shape, a little wider.
    const qreal rim = f.shading ? w * 0.12 : 0.5;
    QPainterPath outline(axis.p1() - along * rim);
    outline.lineTo(coneEnd + across * (half + rim));
    outline.lineTo(axis.p2() + across * (half + rim));
    outline.lineTo(axis.p2() - across * (half + rim));
    outline.lineTo(coneEnd - across * (half + rim));
    outline.closeSubpath();
    p.setBrush(Outline);
    p.drawPath(outline);

    QPainterPath cone(axis.p1());
    cone.lineTo(coneEnd + across * half);
    cone.lineTo(coneEnd - across * half);
    cone.closeSubpath();
    p.setBrush(PencilWood);
    p.drawPath(cone);
    QPainterPath point(axis.p1());
    point.lineTo(axis.p1() + along * (w * 0.45) + across * (half * 0.35));
    point.lineTo(axis.p1() + along * (w * 0.45) - across * (half * 0.35));
    point.closeSubpath();
    p.setBrush(Graphite);
    p.drawPath(point);

    p.setBrush(PencilBody);
    p.drawPath(band(coneEnd, ferruleStart, -half, half));
    if (f.shading) {
        p.setBrush(PencilSide);
        p.drawPath(band(coneEnd, ferruleStart, half * 0.35, half));
    }
    p.setBrush(Ferrule);
    p.drawPath(band(ferruleStart, eraserStart, -half, half));
    p.setBrush(Eraser);
    p.drawPath(band(eraserStart, axis.p2(), -half, half));
}

const Design& DesignFor(int size)
{
    const auto found = std::find_if(Designs.begin(), Designs.end(), [size](const Design& d) { return d.frame.size == size; });
    if (found == Designs.end())
        throw std::invalid_argument("no icon design for this size");
    return *found;
}

} // namespace

void IconArtwork::Paint(QPainter& p, Program program, int size)
{
    const Design& d = DesignFor(size);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const auto [view, clip] = DrawWindow(p, d.frame);
    if (program == Program::Vistrel) {
        DrawLandscape(p, d.frame, d.landscape, view, clip);
        if (!d.landscape.brush.isNull())
            DrawBrush(p, d.frame, d.landscape);
    } else {
        DrawMemo(p, d.frame, d.memo, view, clip);
        if (!d.memo.pencil.isNull())
            DrawPencil(p, d.frame, d.memo);
    }
}

QImage IconArtwork::Render(Program program, int size)
{
    DesignFor(size); // throws for a size without a design, before the image is made
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    Paint(p, program, size);
    return image;
}
