// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/window/WindowPlacement.h"

#include "frame/platform/Screen.h"
#include "frame/platform/WindowManagerQueries.h"
#include "frame/window/Form.h"

#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <algorithm>

namespace {

// A window started maximised. Some window managers (xfwm4) refuse the state to a
// window whose functions leave maximising out, so they include it while the window
// is maximised, as the original platform offers Restore then; once the user
// restores the window, they leave it out again and the window goes back to its
// first place and size, which others (icewm) do not restore by themselves.
class MaximizedStart : public QObject {
public:
    MaximizedStart(TForm& form, QRect normal) : QObject(&form), form_(form), normal_(normal)
    {
        x11::SetMaximizeFunction(form, true);
        form.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange &&
            !(form_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
            x11::SetMaximizeFunction(form_, false);
            if (form_.geometry() != normal_)
                form_.setGeometry(normal_);
            form_.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    TForm& form_;
    QRect normal_;
};

ShowRequest StartState(const TForm& form, ShowRequest request)
{
    if (request != ShowRequest::Normal || form.WindowState() == wsNormal)
        return request;
    return form.WindowState() == wsMaximized ? ShowRequest::Maximized : ShowRequest::Minimized;
}

} // namespace

QPoint CentredFramePosition(const QRect& primaryScreen, QSize outerSize, const QRect& desktop)
{
    const int x = primaryScreen.left() + (primaryScreen.width() - outerSize.width()) / 2;
    const int y = primaryScreen.top() + (primaryScreen.height() - outerSize.height()) / 2;
    return {std::max(x, desktop.left()), std::max(y, desktop.top())};
}

QMargins PlausibleFrameExtents(const QMargins& reported, QSize screen)
{
    const auto within = [](int edge, int side) { return edge >= 0 && edge <= side / 4; };
    const bool plausible = within(reported.left(), screen.width()) && within(reported.right(), screen.width()) &&
                           within(reported.top(), screen.height()) && within(reported.bottom(), screen.height());
    return plausible ? reported : QMargins();
}

void ShowMainWindow(TForm& form, ShowRequest request)
{
    const TPosition position = form.Position();
    if (IsCentred(position)) {
        // The frame is unknown until the window is mapped, so it is asked for
        // beforehand and the window is created at its final place: no jump.
        const QMargins frame = PlausibleFrameExtents(form.FrameExtents(), Screen().PrimaryScreen.size());
        const QSize outer = form.size().grownBy(frame);
        const QPoint at = CentredFramePosition(Screen().PrimaryScreen, outer, Screen().DesktopRect);
        form.setGeometry(QRect(at + QPoint(frame.left(), frame.top()), form.size()));
    } else if (position == poDesigned) {
        form.setGeometry(QRect(form.DesignedPosition(), form.size()));
    }
    form.winId();
    x11::SetWindowClass(form, form.ClassName());
    // Without a window manager nothing turns Alt+F4 into a close request.
    QObject::connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), &form), &QShortcut::activated, &form,
                     [&form] { form.Close(); });
    switch (StartState(form, request)) {
    case ShowRequest::Maximized:
        new MaximizedStart(form, form.geometry());
        form.showMaximized();
        break;
    case ShowRequest::Minimized: form.showMinimized(); break;
    case ShowRequest::Normal:
        form.show();
        form.activateWindow();
        break;
    }
}
