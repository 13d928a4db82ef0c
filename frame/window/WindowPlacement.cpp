#include "frame/window/WindowPlacement.h"

#include "frame/platform/Screen.h"
#include "frame/platform/WindowManagerQueries.h"
#include "frame/window/Form.h"

#include <algorithm>

QPoint CentredFramePosition(const QRect& primaryScreen, QSize outerSize, const QRect& desktop)
{
    const int x = primaryScreen.left() + (primaryScreen.width() - outerSize.width()) / 2;
    const int y = primaryScreen.top() + (primaryScreen.height() - outerSize.height()) / 2;
    return {std::max(x, desktop.left()), std::max(y, desktop.top())};
}

void ShowMainWindow(TForm& form, ShowRequest request)
{
    const TPosition position = form.Position();
    if (IsCentred(position)) {
        // The frame is unknown until the window is mapped, so it is asked for
        // beforehand and the window is created at its final place: no jump.
        const QMargins frame = form.FrameExtents();
        const QSize outer = form.size().grownBy(frame);
        const QPoint at = CentredFramePosition(Screen().PrimaryScreen, outer, Screen().DesktopRect);
        form.setGeometry(QRect(at + QPoint(frame.left(), frame.top()), form.size()));
    } else if (position == poDesigned) {
        form.setGeometry(QRect(form.DesignedPosition(), form.size()));
    }
    form.winId();
    x11::SetWindowClass(form, form.ClassName());
    switch (request == ShowRequest::Normal && form.WindowState() != wsNormal
                ? (form.WindowState() == wsMaximized ? ShowRequest::Maximized : ShowRequest::Minimized)
                : request) {
    case ShowRequest::Maximized: form.showMaximized(); break;
    case ShowRequest::Minimized: form.showMinimized(); break;
    case ShowRequest::Normal:
        form.show();
        form.activateWindow();
        break;
    }
}
