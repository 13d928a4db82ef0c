// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "Picture.h"
#include "frame/controls/PropertySet.h"
#include "frame/controls/WidgetControl.h"

#include <QRect>
#include <QWidget>

class QPaintEvent;
class QResizeEvent;

// The picture control: shows the picture it holds, as it is, centred or
// stretched over its area. It never takes the keyboard focus.
class TImage : public TWidgetControl<QWidget> {
public:
    explicit TImage(QWidget* parent);
    static constexpr const char* StaticClassName = "TImage";
    const char* ClassName() const override { return StaticClassName; }
    static const PropertySet& Properties();

    // Owned for the control's whole life.
    TPicture& Picture() { return picture_; }

    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool proportional);
    bool Center() const { return center_; }
    void SetCenter(bool center);
    // Handed on to every picture the control holds.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    // Where the picture lands, in the control's own coordinates.
    QRect DestRect() const;
    // Opaque when a picture that draws something, not transparent, covers the whole area.
    bool Opaque() const;
    QAccessible::Role AccessibleRole() const override { return QAccessible::Graphic; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetOption(bool& option, bool value);
    void PictureChanged();
    void UpdateOpacity();

    TPicture picture_;
    bool stretch_ = false;
    bool proportional_ = false;
    bool center_ = false;
    bool transparent_ = false;
    bool drawing_ = false;
    bool changedWhileDrawing_ = false;
};
