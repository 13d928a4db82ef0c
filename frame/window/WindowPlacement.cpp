// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/window/WindowPlacement.h"

#include "frame/platform/Screen.h"
#include "frame/platform/WindowManagerQueries.h"
#include "frame/window/Form.h"

#include <QEvent>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QWindow>
#include <optional>

namespace {

// A window started maximised. Some window managers (xfwm4) refuse the state to a
// window whose functions leave maximising out, so they include it while the window
// is maximised, as the original platform offers Restore then; once the user
// restores the window, they leave it out again and the window goes back to its
// first place and size, which others (icewm) do not restore by themselves.
class MaximizedStart : public QObject {
public:
    // Where the window manager places the frame itself, the place and size it
    // restores to are its own: a resize of ours, sent while the window manager
    // is still restoring, would take the maximised window's place with it.
    MaximizedStart(TForm& form, QRect normal, bool placeKnown)
        : QObject(&form), form_(form), normal_(normal), placeKnown_(placeKnown)
    {
        x11::SetMaximizeFunction(form, true);
        form.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange &&
            !(form_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
            x11::SetMaximizeFunction(form_, false);
            if (placeKnown_ && form_.geometry() != normal_)
                form_.setGeometry(normal_);
            form_.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    TForm& form_;
    QRect normal_;
    bool placeKnown_;
};

// A window larger than its monitor keeps its size where a window manager would
// shrink it to fit (icewm): while it is first framed, its least size is its
// size; once it shows, the user may make it smaller again.
class OversizeStart : public QObject {
public:
    explicit OversizeStart(TForm& form) : QObject(&form), form_(form), least_(form.minimumSize())
    {
        form.setMinimumSize(form.size());
        form.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && form_.windowHandle()->isExposed()) {
            form_.setMinimumSize(least_);
            form_.windowHandle()->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    TForm& form_;
    QSize least_;
};

ShowRequest StartState(const TForm& form, ShowRequest request)
{
    if (request != ShowRequest::Normal || form.WindowState() == wsNormal)
        return request;
    return form.WindowState() == wsMaximized ? ShowRequest::Maximized : ShowRequest::Minimized;
}

} // namespace

void ShowMainWindow(TForm& form, ShowRequest request)
{
    const TPosition position = form.Position();
    bool byFrameCentre = false;
    QMargins known;
    if (IsCentred(position)) {
        // The frame is unknown until the window is mapped, so it is asked for
        // beforehand and the window is created at its final place: no jump.
        const std::optional<QMargins> frame = form.FrameExtents();
        const QRect& primary = Screen().PrimaryScreen;
        known = PlausibleFrameExtents(frame.value_or(QMargins()), primary.size());
        const QPoint at = CentredFramePosition(primary, form.size().grownBy(known), Screen().DesktopRect);
        form.setGeometry(QRect(at + QPoint(known.left(), known.top()), form.size()));
        byFrameCentre = !frame;
    } else if (position == poDesigned) {
        form.setGeometry(QRect(form.DesignedPosition(), form.size()));
    }
    form.winId();
    x11::SetWindowClass(form, form.ClassName());
    // Without a window manager nothing turns Alt+F4 into a close request.
    QObject::connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), &form), &QShortcut::activated, &form,
                     [&form] { form.Close(); });
    const ShowRequest state = StartState(form, request);
    const QScreen* monitor = ScreenWithGeometry(Screen().PrimaryScreen);
    const QSize outer = form.size().grownBy(known);
    if (state != ShowRequest::Maximized && monitor) {
        const QSize room = monitor->availableGeometry().size();
        if (outer.width() > room.width() || outer.height() > room.height())
            new OversizeStart(form);
    }
    const auto show = [&form, state, byFrameCentre] {
        switch (state) {
        case ShowRequest::Maximized:
            new MaximizedStart(form, form.geometry(), !byFrameCentre);
            form.showMaximized();
            break;
        case ShowRequest::Minimized: form.showMinimized(); break;
        case ShowRequest::Normal: form.show(); break;
        }
    };
    if (byFrameCentre) {
        const x11::FrameGravity gravity = CentringGravity(Screen().PrimaryScreen, form.size(), Screen().DesktopRect);
        x11::ShowPlacedByFrame(form, show, [gravity] { return gravity; });
    }
    else {
        show();
    }
    if (state == ShowRequest::Normal)
        form.activateWindow();
}
