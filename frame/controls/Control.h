// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/Color.h"
#include "frame/controls/Font.h"
#include "frame/controls/PropertySet.h"
#include "frame/core/Object.h"

#include <QAccessible>
#include <QRect>
#include <QWidget>
#include <string>

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

// A control of a window: name, place, alignment, anchors, tab order, font and colour.
// The Qt widget it belongs to does the drawing and the input.
class TControl : public TObject {
public:
    explicit TControl(QWidget& widget);
    static const PropertySet& Properties();
    // Whether the class takes typed text, for which the toolkit loads an input method.
    static constexpr bool TakesTypedText = false;

    QWidget& Widget() const { return widget_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }

    // Bounds in the parent's client coordinates.
    int Left() const { return widget_.x(); }
    int Top() const { return widget_.y(); }
    int Width() const { return widget_.width(); }
    int Height() const { return widget_.height(); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    virtual void SetBounds(int left, int top, int width, int height);

    TAlign Align() const { return align_; }
    // Alignment brings the anchors that belong to it; a later Anchors replaces them.
    void SetAlign(TAlign align);
    unsigned Anchors() const { return anchors_; }
    void SetAnchors(unsigned anchors) { anchors_ = anchors; }
    static unsigned AnchorsOfAlign(TAlign align);

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }
    bool TabStop() const { return tabStop_; }
    virtual void SetTabStop(bool tabStop);

    TFont& Font() { return font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);
    TColor Color() const { return color_; }
    virtual void SetColor(TColor color);
    void SetVisible(bool visible) { widget_.setVisible(visible); }
    void SetEnabled(bool enabled) { widget_.setEnabled(enabled); }

    // What anchoring measures from: the control's bounds and its parent's client
    // size, recorded once the layout has been applied and scaled.
    struct AnchorReference {
        QRect bounds;
        QSize parentClient;
    };
    void RecordAnchorReference(QSize parentClient) { reference_ = {widget_.geometry(), parentClient}; }
    const AnchorReference& Reference() const { return reference_; }

    // Scales the edges by multiplier / divider, halves away from zero, so that
    // edges that meet still meet.
    virtual void ScaleBy(int multiplier, int divider);
    // Called once the whole layout has been applied.
    virtual void Loaded() {}
    // The role assistive technology announces for a control whose widget kind
    // has none of its own; NoRole leaves it to Qt.
    virtual QAccessible::Role AccessibleRole() const { return QAccessible::NoRole; }
    virtual std::string AccessibleName() const { return name_; }

private:
    void ApplyFont();
    void ApplyTextColor();

    QWidget& widget_;
    std::string name_;
    TAlign align_ = alNone;
    unsigned anchors_ = akLeft | akTop;
    int tabOrder_ = -1;
    bool tabStop_ = false;
    TFont font_;
    bool parentFont_ = true;
    bool ownTextColor_ = false;
    TColor color_ = clBtnFace;
    AnchorReference reference_;
};

// Multiplies and divides, rounding halves away from zero; a result beyond int
// saturates. The divider must not be 0.
int MulDivRound(int value, int multiplier, int divider);
// The same, held to the range: scaled values keep to the limits of stored ones,
// however large the factor.
int ScaleWithin(int value, int multiplier, int divider, ValueRange range);
