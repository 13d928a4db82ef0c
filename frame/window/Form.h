// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/WidgetControl.h"
#include "frame/window/FormBinding.h"

#include <QMargins>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace x11 {
class FrameRequest;
}

enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                 poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

// The positions whose window opens centred, placed by its outer frame.
constexpr bool IsCentred(TPosition position)
{
    return position == poMainFormCenter || position == poScreenCenter || position == poDesktopCenter;
}

// A top-level window built from its stored layout; base of every window class.
class TForm : public TWidgetControl<QWidget> {
public:
    TForm();
    ~TForm() override;
    static const PropertySet& Properties();

    // The layout resource is named after this; window classes return their own name.
    const char* ClassName() const override = 0;

    // The members, handlers and control classes of the window class.
    virtual const FormBinding& Binding() const = 0;
    // Once the layout is applied: scales it, sets the tab order and lays the
    // controls out, then tells each control.
    void Loaded() override;
    // Runs OnCreate once; an escaping exception is reported at once and construction goes on.
    void RunCreationHandler();
    // Adds a control made by the layout loader, in creation order.
    void AddControl(TControl& control) { controls_.push_back(&control); }
    const std::vector<TControl*>& Controls() const { return controls_; }

    void Close();
    // What closing the window does instead of hiding it; the application sets
    // it on the main window, whose closing ends the program.
    void SetCloseAction(std::function<void()> action) { closeAction_ = std::move(action); }

    QAccessible::Role AccessibleRole() const override { return QAccessible::Window; }
    std::string AccessibleName() const override { return caption_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    void SetClientWidth(int width) { resize(width, height()); }
    void SetClientHeight(int height) { resize(width(), height); }
    unsigned BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(unsigned icons);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state) { windowState_ = state; }
    void SetPixelsPerInch(int ppi) { pixelsPerInch_ = ppi; }
    void SetTextHeight(int height) { textHeight_ = height; }
    void SetScaled(bool scaled) { scaled_ = scaled; }
    void SetOnCreate(TNotifyEvent handler) { onCreate_ = std::move(handler); }
    // A window's stored place counts at construction only; the size is its own.
    void SetBounds(int left, int top, int width, int height) override;
    void SetDesignedLeft(int left) { designed_.setX(left); }
    void SetDesignedTop(int top) { designed_.setY(top); }
    QPoint DesignedPosition() const { return designed_; }

    // Applies the scaling rule for a screen of the given resolution.
    void ScaleForResolution(int pixelsPerInch);
    // Places the controls for the current client size.
    void Realign();

    // The window manager's frame for this window, asked for while the window was
    // built where it is to be centred; asked now where not, or where the creation
    // handler changed the decorations since. Unknown where a window manager runs
    // and gives no answer.
    std::optional<QMargins> FrameExtents();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyTabOrder();
    // The window and every control that holds controls, outermost first.
    std::vector<const QWidget*> ContainerWidgets() const;
    bool MoveFocusAmongSiblings(bool forward);

    std::vector<TControl*> controls_;
    std::string caption_;
    unsigned borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TPosition position_ = poDefaultPosOnly;
    TWindowState windowState_ = wsNormal;
    bool scaled_ = true;
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    TNotifyEvent onCreate_;
    std::function<void()> closeAction_;
    QPoint designed_;
    std::unique_ptr<x11::FrameRequest> frameRequest_;
};

// Window flags for a sizeable window with the given border icons.
Qt::WindowFlags WindowFlagsFor(unsigned borderIcons);
