// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "Image.h"

#include "Canvas.h"

#include <QMetaObject>
#include <QPainter>
#include <QScopedValueRollback>
#include <cstdint>

TImage::TImage(QWidget* parent) : TWidgetControl<QWidget>(parent)
{
    setFocusPolicy(Qt::NoFocus);
    picture_.OnChange = [this] { PictureChanged(); };
}

const PropertySet& TImage::Properties()
{
    static const PropertySet set(&TControl::Properties(), {
        property::Boolean<TImage>("Center", &TImage::SetCenter),
        property::Boolean<TImage>("Proportional", &TImage::SetProportional),
        property::Boolean<TImage>("Stretch", &TImage::SetStretch),
        property::Boolean<TImage>("Transparent", &TImage::SetTransparent),
    });
    return set;
}

void TImage::SetStretch(bool stretch)
{
    SetOption(stretch_, stretch);
}

void TImage::SetProportional(bool proportional)
{
    SetOption(proportional_, proportional);
}

void TImage::SetCenter(bool center)
{
    SetOption(center_, center);
}

void TImage::SetTransparent(bool transparent)
{
    SetOption(transparent_, transparent);
}

void TImage::SetOption(bool& option, bool value)
{
    if (option == value)
        return;
    option = value;
    PictureChanged();
}

QRect TImage::DestRect() const
{
    int w = picture_.Width();
    int h = picture_.Height();
    const int cw = width();
    const int ch = height();
    if (stretch_ || (proportional_ && (w > cw || h > ch))) {
        if (proportional_ && w > 0 && h > 0) {
            // The largest rectangle of the picture's shape that fits.
            if (std::int64_t(cw) * h <= std::int64_t(ch) * w) {
                h = static_cast<int>(std::int64_t(cw) * h / w);
                w = cw;
            } else {
                w = static_cast<int>(std::int64_t(ch) * w / h);
                h = ch;
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    if (!center_)
        return QRect(0, 0, w, h);
    return QRect((cw - w) / 2, (ch - h) / 2, w, h);
}

bool TImage::Opaque() const
{
    const TGraphic* graphic = picture_.Graphic();
    return graphic && !graphic->Empty() && !graphic->Transparent() && DestRect().contains(rect());
}

void TImage::PictureChanged()
{
    if (TGraphic* graphic = picture_.Graphic())
        graphic->SetTransparent(transparent_);
    UpdateOpacity();
    // A picture that changes while being drawn is shown by that same draw,
    // unless the draw fails.
    if (drawing_)
        changedWhileDrawing_ = true;
    else
        update();
}

void TImage::UpdateOpacity()
{
    // Qt then paints nothing beneath the control: a new picture replaces the
    // old one without a flash of the window colour.
    setAttribute(Qt::WA_OpaquePaintEvent, Opaque());
}

void TImage::paintEvent(QPaintEvent*)
{
    TGraphic* graphic = picture_.Graphic();
    if (!graphic)
        return;
    QPainter painter(this);
    // The depth of the screen the control is shown on.
    TCanvas canvas(painter, depth());
    const QScopedValueRollback<bool> drawing(drawing_, true);
    changedWhileDrawing_ = false;
    try {
        canvas.StretchDraw(DestRect(), *graphic);
    } catch (...) {
        // The failed draw shows nothing new. What it left in the picture, such
        // as the rows a failed decode wrote, shows at the next paint, which
        // erases first if the picture now draws nothing. A draw that fails
        // without changing the picture would only fail again. The paint is
        // asked for once this one has ended: the toolkit drops a request made during it.
        if (changedWhileDrawing_)
            QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
        throw;
    }
}

void TImage::resizeEvent(QResizeEvent* event)
{
    UpdateOpacity();
    QWidget::resizeEvent(event);
}
