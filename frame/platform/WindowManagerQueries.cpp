// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/platform/WindowManagerQueries.h"

#include "frame/platform/ProgramFileName.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace x11 {
namespace {

// Talks to the X server over the toolkit's own connection, to learn the margins of the window
// manager's frame and to write window properties. FrameRequest asks its question about a probe
// window when constructed, and only where the window manager announces that it answers; Extents()
// later polls for the answer, keeps it and destroys the probe. The remaining public functions
// write properties on a widget's own window through one shared helper, and do nothing without an X
// connection.
xcb_connection_t* Connection()
{
    auto* native = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return native ? native->connection() : nullptr;
}

// Interns several atoms in one round trip.
template <std::size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t* c, const std::array<const char*, N>& names)
{
    std::array<xcb_intern_atom_cookie_t, N> cookies;
    // All requests go out before the first reply is awaited; waiting inside this loop would cost
    // one round trip per name.
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::char_traits<char>::length(names[i])), names[i]);
    std::array<xcb_atom_t, N> atoms;
    for (std::size_t i = 0; i < N; ++i) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(xcb_intern_atom_reply(c, cookies[i], nullptr),
                                                                        &free);
        // A failed request leaves XCB_ATOM_NONE in its place, so the results stay in the order of
        // the names.
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    return atoms;
}

// The decoration request Qt makes for these flags, so that the probe gets the same
// frame; with the maximise function added on request.
std::array<uint32_t, 5> MotifHintsFor(Qt::WindowFlags flags, bool maximizable = false)
{
    enum : uint32_t { HasFunctions = 1, HasDecorations = 2 };
    enum : uint32_t { Resize = 2, Move = 4, Minimize = 8, Maximize = 16, Close = 32 };
    enum : uint32_t { Border = 2, ResizeHandles = 4, Title = 8, Menu = 16, MinimizeButton = 32, MaximizeButton = 64 };
    uint32_t functions = Resize | Move;
    uint32_t decorations = Border | ResizeHandles;
    if (flags & Qt::WindowTitleHint)
        decorations |= Title;
    if (flags & Qt::WindowSystemMenuHint)
        decorations |= Menu;
    if (flags & Qt::WindowMinimizeButtonHint) {
        functions |= Minimize;
        decorations |= MinimizeButton;
    }
    if (flags & Qt::WindowMaximizeButtonHint) {
        functions |= Maximize;
        decorations |= MaximizeButton;
    }
    // Only the function is added here, not the button in the decorations.
    if (maximizable)
        functions |= Maximize;
    if (flags & Qt::WindowCloseButtonHint)
        functions |= Close;
    // With just the title and close hints this gives {3, 38, 14, 0, 0}: close adds a function (2 +
    // 4 + 32) but no decoration (2 + 4 + 8).
    return {HasFunctions | HasDecorations, functions, decorations, 0, 0};
}

// Writes properties of the widget's own X window as write(connection, window)
// says, and sends them at once; nothing where there is no X server.
template <class Write>
void WriteProperties(QWidget& widget, Write write)
{
    xcb_connection_t* c = Connection();
    if (!c)
        return;
    // winId() creates the native window if the widget has none yet, so properties can be written
    // before it is shown.
    write(c, static_cast<xcb_window_t>(widget.winId()));
    xcb_flush(c);
}

// WM_NORMAL_HINTS (ICCCM's WM_SIZE_HINTS): 18 longs, the flags first.
enum SizeHintsField : std::size_t {
    HintFlags = 0,
    MinWidth = 5,
    MinHeight,
    MaxWidth,
    MaxHeight,
    WinGravity = 17,
    SizeHintsLongs
};
enum : uint32_t { MinSizeFlag = 1u << 4, MaxSizeFlag = 1u << 5, WinGravityFlag = 1u << 9 };
using SizeHints = std::array<uint32_t, SizeHintsLongs>;

void WriteSizeHints(xcb_connection_t* c, xcb_window_t window, const SizeHints& hints)
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        hints.size(), hints.data());
}

// Holds the X server for this connection alone while it lives.
class ServerGrab {
public:
    explicit ServerGrab(xcb_connection_t* c) : c_(c) { xcb_grab_server(c_); }
    ~ServerGrab()
    {
        xcb_ungrab_server(c_);
        xcb_flush(c_);
    }
    ServerGrab(const ServerGrab&) = delete;
    ServerGrab& operator=(const ServerGrab&) = delete;

private:
    xcb_connection_t* c_;
};

// Holds the server from the moment the window is told it shows, after its
// children and just before the toolkit maps it, so that no handler of ours
// runs meanwhile.
class GrabAtShow : public QObject {
public:
    GrabAtShow(QWidget& window, xcb_connection_t* c) : window_(window), c_(c) { window_.installEventFilter(this); }
    ~GrabAtShow() override { window_.removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Show && !held_)
            held_.emplace(c_);
        return false;
    }

private:
    QWidget& window_;
    xcb_connection_t* c_;
    std::optional<ServerGrab> held_;
};

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&free)>;

PropertyReply Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                       uint32_t longs)
{
    const auto cookie = xcb_get_property(c, 0, window, property, type, 0, longs);
    // A window that has gone is an answer here, not an error for the toolkit to report.
    xcb_generic_error_t* error = nullptr;
    PropertyReply reply(xcb_get_property_reply(c, cookie, &error), &free);
    free(error);
    return reply;
}

xcb_window_t Root(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

std::optional<uint32_t> WindowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    const PropertyReply reply = Property(c, window, property, XCB_ATOM_WINDOW, 1);
    // A missing property comes back with format 0, and one of another type with an empty value, so
    // both end here.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
        return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

WindowManagerAnnouncement ReadAnnouncement(xcb_connection_t* c)
{
    const auto [check, supportedAtom, netName, utf8] =
        Atoms<4>(c, {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_WM_NAME", "UTF8_STRING"});
    WindowManagerAnnouncement announced;
    announced.checkOnRoot = WindowProperty(c, Root(c), check);
    if (!announced.checkOnRoot)
        return announced;
    announced.checkOnWindow = WindowProperty(c, *announced.checkOnRoot, check);
    const PropertyReply supported = Property(c, Root(c), supportedAtom, XCB_ATOM_ATOM, 4096);
    if (supported && supported->format == 32) {
        const auto* atoms = static_cast<const uint32_t*>(xcb_get_property_value(supported.get()));
        announced.supported.assign(atoms, atoms + xcb_get_property_value_length(supported.get()) / 4);
    }
    constexpr uint32_t nameLongs = 64;
    const PropertyReply name = Property(c, *announced.checkOnRoot, netName, utf8, nameLongs);
    if (name && name->format == 8)
        announced.name.assign(static_cast<const char*>(xcb_get_property_value(name.get())),
                              std::size_t(xcb_get_property_value_length(name.get())));
    return announced;
}

uint32_t RequestAtom(xcb_connection_t* c)
{
    return Atoms<1>(c, {"_NET_REQUEST_FRAME_EXTENTS"})[0];
}

std::optional<QMargins> ReadExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents)
{
    const PropertyReply reply = Property(c, window, extents, XCB_ATOM_CARDINAL, 4);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The property holds left, right, top, bottom, while QMargins takes left, top, right, bottom:
    // 1, 2, 30, 4 becomes QMargins(1, 30, 2, 4).
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

} // namespace

bool WindowManagerRuns(const WindowManagerAnnouncement& announced)
{
    return announced.checkOnRoot && announced.checkOnWindow == announced.checkOnRoot;
}

bool AnswersFrameRequest(const WindowManagerAnnouncement& announced, uint32_t request)
{
    // Measured: fluxbox 1.3.5 lists the request and never answers it.
    constexpr std::array<std::string_view, 1> silent{"Fluxbox"};
    return WindowManagerRuns(announced) &&
           std::find(announced.supported.begin(), announced.supported.end(), request) != announced.supported.end() &&
           std::find(silent.begin(), silent.end(), announced.name) == silent.end();
}

bool FrameRequestUnanswered()
{
    xcb_connection_t* c = Connection();
    if (!c)
        return false;
    const WindowManagerAnnouncement announced = ReadAnnouncement(c);
    return WindowManagerRuns(announced) && !AnswersFrameRequest(announced, RequestAtom(c));
}

FrameRequest::FrameRequest(Qt::WindowFlags flags, QSize clientSize, Sizing sizing) : flags_(flags)
{
    xcb_connection_t* c = Connection();
    // Off X11 the toolkit places the window by its client area, as asked.
    if (!c) {
        extents_ = QMargins();
        return;
    }
    const WindowManagerAnnouncement announced = ReadAnnouncement(c);
    const auto [request, extents, motifHints, windowType, dialogType] =
        Atoms<5>(c, {"_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS", "_MOTIF_WM_HINTS", "_NET_WM_WINDOW_TYPE",
                     "_NET_WM_WINDOW_TYPE_DIALOG"});
    if (!WindowManagerRuns(announced))
        extents_ = QMargins();
    if (!AnswersFrameRequest(announced, request))
        return;

    // A bare window is enough to ask about, and far cheaper than a toolkit one.
    window_ = xcb_generate_id(c);
    extentsAtom_ = extents;
    const auto width = static_cast<uint32_t>(std::clamp(clientSize.width(), 1, 32767));
    const auto height = static_cast<uint32_t>(std::clamp(clientSize.height(), 1, 32767));
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, Root(c), 0, 0, uint16_t(width), uint16_t(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    if (sizing == Sizing::Fixed) {
        // The least and the largest size both the size.
        SizeHints fixed{};
        fixed[HintFlags] = MinSizeFlag | MaxSizeFlag;
        fixed[MinWidth] = fixed[MaxWidth] = width;
        fixed[MinHeight] = fixed[MaxHeight] = height;
        WriteSizeHints(c, window_, fixed);
    }
    const std::array<uint32_t, 5> hints = MotifHintsFor(flags);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, motifHints, motifHints, 32, hints.size(), hints.data());
    // Some window managers frame a dialog, such as an error box, differently (openbox: a thinner bottom edge).
    if ((flags & Qt::WindowType_Mask) == Qt::Dialog)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, windowType, XCB_ATOM_ATOM, 32, 1, &dialogType);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window_;
    message.type = request;
    xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    sent_.start();
}

FrameRequest::~FrameRequest()
{
    Forget();
}

std::optional<QMargins> FrameRequest::Extents()
{
    xcb_connection_t* c = Connection();
    if (!window_ || !c)
        return extents_;
    // Window managers answer within a few milliseconds of the request, but a busy machine
    // can hold one back for hundreds; only one that lists the request and never answers
    // makes a start wait this long, and the one known to do so is not asked.
    constexpr qint64 patienceMs = 1000;
    do {
        if (const auto answer = ReadExtents(c, window_, extentsAtom_)) {
            extents_ = *answer;
            break;
        }
        QThread::usleep(500);
    } while (sent_.elapsed() < patienceMs);
    Forget();
    return extents_;
}

void FrameRequest::Forget()
{
    xcb_connection_t* c = Connection();
    if (!window_ || !c)
        return;
    xcb_destroy_window(c, window_);
    xcb_flush(c);
    // Clearing the id makes a second call harmless, as when the destructor runs after Extents().
    window_ = 0;
}

void ShowPlacedByFrame(QWidget& window, const std::function<void()>& show, const std::function<FrameGravity()>& gravity)
{
    xcb_connection_t* c = Connection();
    if (!c) {
        show();
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const GrabAtShow held(window, c);
    show();
    // The hints as the toolkit wrote them in show(), with the gravity changed.
    SizeHints hints{};
    const PropertyReply written = Property(c, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, SizeHintsLongs);
    if (written && written->format == 32) {
        const auto longs = std::size_t(xcb_get_property_value_length(written.get())) / 4;
        std::copy_n(static_cast<const uint32_t*>(xcb_get_property_value(written.get())),
                    std::min<std::size_t>(longs, SizeHintsLongs), hints.begin());
    }
    hints[HintFlags] |= WinGravityFlag;
    hints[WinGravity] = static_cast<uint32_t>(gravity());
    WriteSizeHints(c, id, hints);
}

std::vector<Monitor> Monitors()
{
    std::vector<Monitor> monitors;
    xcb_connection_t* c = Connection();
    if (!c || !xcb_get_extension_data(c, &xcb_randr_id)->present)
        return monitors;
    xcb_generic_error_t* error = nullptr;
    const std::unique_ptr<xcb_randr_get_monitors_reply_t, decltype(&free)> reply(
        xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, Root(c), 1), &error), &free);
    // A server older than RandR 1.5 lists none.
    free(error);
    if (!reply)
        return monitors;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem; xcb_randr_monitor_info_next(&it))
        monitors.push_back({QRect(it.data->x, it.data->y, it.data->width, it.data->height), bool(it.data->primary)});
    return monitors;
}

void SetMaximizeFunction(QWidget& window, bool allowed)
{
    WriteProperties(window, [&](xcb_connection_t* c, xcb_window_t id) {
        const auto [motifHints] = Atoms<1>(c, {"_MOTIF_WM_HINTS"});
        // The whole property is replaced, so the hints are rebuilt from the window's current
        // flags. Passing false does not take the function away from a window whose flags include
        // the maximise button.
        const std::array<uint32_t, 5> hints = MotifHintsFor(window.windowFlags(), allowed);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, motifHints, motifHints, 32, hints.size(), hints.data());
    });
}

void SkipTaskbar(QWidget& window)
{
    WriteProperties(window, [](xcb_connection_t* c, xcb_window_t id) {
        // The toolkit adds its own states to those already there when the window maps.
        const auto [state, skipTaskbar] = Atoms<2>(c, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"});
        // Appending keeps the states already in the property, which replacing would wipe out.
        xcb_change_property(c, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skipTaskbar);
    });
}

void ClearCaption(QWidget& window)
{
    WriteProperties(window, [](xcb_connection_t* c, xcb_window_t id) {
        const auto [netName, utf8] = Atoms<2>(c, {"_NET_WM_NAME", "UTF8_STRING"});
        // Both the UTF-8 name and the older WM_NAME are emptied, since a window manager may read
        // either.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, netName, utf8, 8, 0, nullptr);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    });
}

void SetWindowClass(QWidget& window, const char* className)
{
    WriteProperties(window, [className](xcb_connection_t* c, xcb_window_t id) {
        const std::string instance = ProgramFileName();
        const std::string value = instance + '\0' + className + '\0';
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            static_cast<uint32_t>(value.size()), value.data());
    });
}

} // namespace x11
