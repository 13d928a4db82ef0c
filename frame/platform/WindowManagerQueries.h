// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QElapsedTimer>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <Qt>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

// The few things the frame asks of the X server directly; no-ops on other platforms.
namespace x11 {

// What a window manager announces on the root window (EWMH), read before asking it anything.
struct WindowManagerAnnouncement {
    std::optional<uint32_t> checkOnRoot;   // _NET_SUPPORTING_WM_CHECK of the root
    std::optional<uint32_t> checkOnWindow; // the same property on the window that names
    std::vector<uint32_t> supported;       // _NET_SUPPORTED
    std::string name;                      // _NET_WM_NAME of the check window
};

// Whether a window manager runs: the root's check window names itself. A
// _NET_SUPPORTED left behind by one that has gone does not count.
bool WindowManagerRuns(const WindowManagerAnnouncement& announced);

// Whether the frame-size request (the atom given) gets an answer: a window
// manager runs and lists the request, and is not one known to list it without
// ever answering (fluxbox), which would only cost the wait.
bool AnswersFrameRequest(const WindowManagerAnnouncement& announced, uint32_t request);

// The frame the window manager would put around a window with these flags and
// client size, asked for on a throw-away window. The question goes out when this
// is made and the answer is taken when asked for, so that the window manager's
// work overlaps the program's own. Without a window manager there is no frame;
// where one runs and gives no answer, the frame is unknown and the window is
// best shown by ShowPlacedByFrame. A window of a fixed size may get a frame
// without sizing handles (openbox).
class FrameRequest {
public:
    enum class Sizing { Resizable, Fixed };
    FrameRequest(Qt::WindowFlags flags, QSize clientSize, Sizing sizing = Sizing::Resizable);
    ~FrameRequest();
    FrameRequest(const FrameRequest&) = delete;
    FrameRequest& operator=(const FrameRequest&) = delete;

    Qt::WindowFlags Flags() const { return flags_; }
    // The answer, waited for if it has not come yet; asked once, kept after.
    std::optional<QMargins> Extents();

private:
    void Forget();

    Qt::WindowFlags flags_;
    // The throw-away window, 0 once the answer is in or where none can come.
    uint32_t window_ = 0;
    uint32_t extentsAtom_ = 0;
    QElapsedTimer sent_;
    std::optional<QMargins> extents_;
};

// Whether a window manager runs that will not answer the frame-size request.
bool FrameRequestUnanswered();

// Where a window manager puts a frame that it alone knows, against the client
// area as the window asked for it (ICCCM's win_gravity): the frame's centre on
// the client's centre; its top edge on the client's, centred across; or its
// top-left corner on the client's.
enum class FrameGravity : uint32_t { TopLeft = 1, Top = 2, Centre = 5 };

// Shows the window through show(), which maps it, and has the window manager
// place the frame by the gravity that gravity() gives once the window is sized
// (where the toolkit writes Static), so that a window asking for its client area
// centred gets its frame centred, whatever the frame. Those that leave the
// frame-size request unanswered honour it (kwin, fluxbox, fvwm; awesome within
// a pixel); icewm and openbox mishandle Center. The server is held from the
// window's show event, just before the toolkit maps it, until the gravity is
// rewritten, so that no window manager reads the toolkit's first.
void ShowPlacedByFrame(QWidget& window, const std::function<void()>& show,
                       const std::function<FrameGravity()>& gravity);

// A monitor as RandR lists it.
struct Monitor {
    QRect geometry;
    bool primary = false;
};

// The monitors of the screen, in RandR's order; none where RandR cannot tell.
std::vector<Monitor> Monitors();

// Allows or refuses the window manager's maximise function, leaving the decorations
// as the window's flags ask. Some window managers (xfwm4) refuse to maximise a
// window whose functions leave it out, even when it asks to start maximised.
void SetMaximizeFunction(QWidget& window, bool allowed);

// Keeps an unmapped window off the taskbar, as an owned window is on the original platform.
void SkipTaskbar(QWidget& window);

// Makes the window's caption empty, which the toolkit would replace with the
// program's name.
void ClearCaption(QWidget& window);

// Sets WM_CLASS to the program file's name and the given class, before the window maps.
void SetWindowClass(QWidget& window, const char* className);

} // namespace x11
