#pragma once

#include <QMargins>
#include <QSize>
#include <Qt>

class QWidget;

// The few things the frame asks of the X server directly; no-ops on other platforms.
namespace x11 {

// The frame the window manager would put around a window with these flags and
// client size, asked for on a throw-away window; zero when nobody answers.
QMargins FrameExtents(Qt::WindowFlags flags, QSize clientSize);

// Sets WM_CLASS to the program file's name and the given class, before the window maps.
void SetWindowClass(QWidget& window, const char* className);

} // namespace x11
