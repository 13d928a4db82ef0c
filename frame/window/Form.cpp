// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/window/Form.h"

#include "frame/controls/Arrange.h"
#include "frame/controls/Limits.h"
#include "frame/platform/Screen.h"
#include "frame/platform/WindowManagerQueries.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <algorithm>
#include <array>

namespace {

// Carries a top-level window from its stored properties to a laid-out, usable form. The property
// table ties stored names to setters; Loaded() then scales the layout, sets the tab order, records
// the anchors, places the controls and finally tells each of them. These steps depend on their
// order and work on the shared list of controls, kept in the order they were added. Afterwards a
// resize places the controls again, arrow keys move the focus among siblings, and closing runs the
// close action or hides the window.
constexpr std::array<EnumName<unsigned>, 4> borderIconNames{{
    {biSystemMenu, "biSystemMenu"}, {biMinimize, "biMinimize"}, {biMaximize, "biMaximize"}, {biHelp, "biHelp"},
}};

constexpr std::array<EnumName<TPosition>, 8> positionNames{{
    {poDesigned, "poDesigned"}, {poDefault, "poDefault"}, {poDefaultPosOnly, "poDefaultPosOnly"},
    {poDefaultSizeOnly, "poDefaultSizeOnly"}, {poScreenCenter, "poScreenCenter"},
    {poDesktopCenter, "poDesktopCenter"}, {poMainFormCenter, "poMainFormCenter"},
    {poOwnerFormCenter, "poOwnerFormCenter"},
}};

constexpr std::array<EnumName<TWindowState>, 3> windowStateNames{{
    {wsNormal, "wsNormal"}, {wsMinimized, "wsMinimized"}, {wsMaximized, "wsMaximized"},
}};

// Visibility is asked relative to the window, so the answer does not depend on whether the window
// itself is shown.
bool CanTakeFocus(const QWidget& w)
{
    return w.focusPolicy() != Qt::NoFocus && w.isEnabled() && w.isVisibleTo(w.window());
}

// Controls in tab order; equal orders keep their creation order.
template <class Control>
void SortByTabOrder(std::vector<Control*>& controls)
{
    std::stable_sort(controls.begin(), controls.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
}

} // namespace

Qt::WindowFlags WindowFlagsFor(unsigned borderIcons)
{
    // The customise hint switches off Qt's default decorations, so that the window asks only for
    // the hints added here.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // Minimise and maximise count only together with the system menu: biMinimize | biMaximize
    // alone leaves just the title, while biSystemMenu | biMinimize gives the close and minimise
    // buttons. biHelp adds no flag.
    if (borderIcons & biSystemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (borderIcons & biMinimize)
            flags |= Qt::WindowMinimizeButtonHint;
        if (borderIcons & biMaximize)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

TForm::TForm() : TWidgetControl<QWidget>(nullptr)
{
    // Class defaults: hidden, sizeable, the window colour and font. A window has
    // no parent to take a font from: it shows its own, the font class's default.
    setWindowFlags(WindowFlagsFor(borderIcons_));
    setAutoFillBackground(true);
    SetColor(clBtnFace);
    SetParentFont(false);
    SetTabStop(false);
    setFocusPolicy(Qt::NoFocus);
}

TForm::~TForm()
{
    // The end of a window: hidden, its system window destroyed, and only then
    // its controls, last created first, each releasing what it holds. Qt's own
    // order would delete the children before the system window.
    hide();
    destroy();
    // Going backwards also deletes a nested control before the container created ahead of it. The
    // container would otherwise delete it as a Qt child and leave a dangling pointer in this list.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        delete &(*it)->Widget();
}

const PropertySet& TForm::Properties()
{
    // Built once, on the first call, and linked to the table of TControl, so a window also has the
    // properties declared there.
    static const PropertySet set(&TControl::Properties(), {
        property::Integer<TForm>("Left", &TForm::SetDesignedLeft, limits::Coordinate),
        property::Integer<TForm>("Top", &TForm::SetDesignedTop, limits::Coordinate),
        property::Integer<TForm>("ClientWidth", &TForm::SetClientWidth, limits::Size),
        property::Integer<TForm>("ClientHeight", &TForm::SetClientHeight, limits::Size),
        property::Set<TForm>("BorderIcons", &TForm::SetBorderIcons, borderIconNames),
        property::String<TForm>("Caption", &TForm::SetCaption),
        property::Enumeration<TForm, TPosition>("Position", &TForm::SetPosition, positionNames),
        property::Enumeration<TForm, TWindowState>("WindowState", &TForm::SetWindowState, windowStateNames),
        // The creation handler always runs once the window is built.
        property::Constant("OldCreateOrder", false),
        property::Boolean<TForm>("Scaled", &TForm::SetScaled),
        property::Integer<TForm>("PixelsPerInch", &TForm::SetPixelsPerInch, limits::PixelsPerInch),
        property::Integer<TForm>("TextHeight", &TForm::SetTextHeight, limits::TextHeight),
        property::Event<TForm>("OnCreate", &TForm::SetOnCreate),
    });
    return set;
}

void TForm::SetCaption(const std::string& caption)
{
    caption_ = caption;
    setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetBorderIcons(unsigned icons)
{
    borderIcons_ = icons;
    // Qt hides a visible widget when its window flags are set, so a window already on screen has
    // to be shown again afterwards.
    setWindowFlags(WindowFlagsFor(icons));
}

void TForm::SetBounds(int, int, int width, int height)
{
    resize(std::max(width, 0), std::max(height, 0));
}

void TForm::Loaded()
{
    // The window manager works out the frame while the layout is scaled; the frame
    // follows the decorations, not the size.
    if (IsCentred(position_))
        frameRequest_ = std::make_unique<x11::FrameRequest>(windowFlags(), size());
    // Scaling comes before everything that depends on sizes; run later, it would leave the anchors
    // and the placing based on the unscaled layout.
    if (scaled_)
        ScaleForResolution(Screen().PixelsPerInch);
    ApplyTabOrder();
    // Each control gets the size of its direct parent, scaled but not yet rearranged by Realign(),
    // as the reference for its anchors.
    for (TControl* control : controls_)
        control->RecordAnchorReference(control->Widget().parentWidget()->size());
    Realign();
    // Comes last, so that each control is told once all of them have been scaled and placed.
    for (TControl* control : controls_)
        control->Loaded();
}

void TForm::ScaleForResolution(int pixelsPerInch)
{
    if (pixelsPerInch != pixelsPerInch_)
        Font().SetHeight(ScaleWithin(Font().Height(), pixelsPerInch, pixelsPerInch_, limits::FontHeight));
    // A face that measures no height at all leaves the layout as it is.
    const int measured = QFontMetrics(Font().ToQFont()).height();
    if (measured == textHeight_ || measured < 1)
        return;
    for (TControl* control : controls_)
        control->ScaleBy(measured, textHeight_);
    resize(ScaleWithin(width(), measured, textHeight_, limits::Size),
           ScaleWithin(height(), measured, textHeight_, limits::Size));
    // The layout now fits this height, so a later call scales from here and not from the stored
    // value again.
    textHeight_ = measured;
}

void TForm::Realign()
{
    // Each parent lays out its own children, within its own client area.
    std::vector<TControl*> siblings;
    // Outer containers come first, so an inner one already has its new size when its own children
    // are placed in it.
    for (const QWidget* parent : ContainerWidgets()) {
        siblings.clear();
        for (TControl* c : controls_)
            if (c->Widget().parentWidget() == parent)
                siblings.push_back(c);
        ArrangeControls(siblings, parent->size());
    }
}

// Lists each parent once, in the order its first child was added. The window is there even without
// controls, while a container that holds none is left out.
std::vector<const QWidget*> TForm::ContainerWidgets() const
{
    std::vector<const QWidget*> parents{this};
    for (const TControl* c : controls_)
        if (std::find(parents.begin(), parents.end(), c->Widget().parentWidget()) == parents.end())
            parents.push_back(c->Widget().parentWidget());
    return parents;
}

std::optional<QMargins> TForm::FrameExtents()
{
    // A request is kept as long as the window flags match, and a change of size alone does not
    // renew it. With no request yet, or other flags, a new one replaces it before the answer is
    // read.
    if (!frameRequest_ || frameRequest_->Flags() != windowFlags())
        frameRequest_ = std::make_unique<x11::FrameRequest>(windowFlags(), size());
    return frameRequest_->Extents();
}

void TForm::RunCreationHandler()
{
    if (onCreate_)
        Guarded(this, nullptr, [this] { onCreate_(this); });
}

void TForm::ApplyTabOrder()
{
    std::vector<TControl*> order;
    for (TControl* c : controls_)
        if (c->TabStop())
            order.push_back(c);
    SortByTabOrder(order);
    // Qt links two widgets at a time, so the pairs must run from front to back: A, B, C are set as
    // A-B, then B-C. With fewer than two tab stops nothing is linked.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(&order[i - 1]->Widget(), &order[i]->Widget());
}

void TForm::Close()
{
    // Every close road ends here; the main window's ends the program.
    if (closeAction_)
        closeAction_();
    else
        hide();
}

void TForm::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps Qt from hiding the window by itself; what happens is left to
    // Close().
    event->ignore();
    Close();
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Realign();
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys that the focused control left alone move among its siblings.
    const bool alt = event->modifiers() & Qt::AltModifier;
    // With Alt held the key counts as 0, which matches no arrow, so the event goes on to QWidget.
    // The same happens when the focus could not be moved.
    switch (alt ? 0 : event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (MoveFocusAmongSiblings(true))
            return;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (MoveFocusAmongSiblings(false))
            return;
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

bool TForm::MoveFocusAmongSiblings(bool forward)
{
    QWidget* focused = focusWidget();
    if (!focused || focused == this)
        return false;
    std::vector<const TControl*> siblings;
    for (const TControl* c : controls_)
        if (c->Widget().parentWidget() == focused->parentWidget() &&
            (CanTakeFocus(c->Widget()) || &c->Widget() == focused))
            siblings.push_back(c);
    SortByTabOrder(siblings);
    const auto at = std::find_if(siblings.begin(), siblings.end(),
                                 [focused](const TControl* c) { return &c->Widget() == focused; });
    // The focus may lie in a widget that is not itself one of the form's controls, or in one
    // without siblings; neither offers a move.
    if (at == siblings.end() || siblings.size() < 2)
        return false;
    const std::size_t i = static_cast<std::size_t>(at - siblings.begin());
    const std::size_t n = siblings.size();
    // Wraps round at both ends: of three controls, forward from index 2 goes to 0, and back from 0
    // goes to (0 + 3 - 1) % 3 = 2. Adding n first keeps the unsigned index from dropping below
    // zero.
    siblings[forward ? (i + 1) % n : (i + n - 1) % n]->Widget().setFocus(forward ? Qt::TabFocusReason
                                                                                  : Qt::BacktabFocusReason);
    return true;
}
