/*
 * Talks to the X server over Qt's own connection, to learn the frame a window manager would draw
 * and to set a window's class. FrameExtents first checks that the window manager supports the
 * question, then asks it for a hidden probe window and polls for the answer. Without an X11
 * connection both public functions return at once, FrameExtents with zero margins.
 */
#include "X11Window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <xcb/xcb.h>

namespace x11 {
namespace {

xcb_connection_t* Connection()
{
    // Null before the application object exists and when Qt runs on a platform other than X11.
    auto* native = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return native ? native->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    // The 0 lets the server create an unknown atom, so XCB_ATOM_NONE means that the request
    // failed.
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(xcb_intern_atom_reply(c, cookie, nullptr), &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&free)>;

PropertyReply Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                       uint32_t longs)
{
    const auto cookie = xcb_get_property(c, 0, window, property, type, 0, longs);
    return {xcb_get_property_reply(c, cookie, nullptr), &free};
}

xcb_window_t Root(xcb_connection_t* c)
{
    // Takes the root of the first screen.
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

bool WindowManagerSupports(xcb_connection_t* c, xcb_atom_t feature)
{
    const PropertyReply supported = Property(c, Root(c), Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    // A property that is not set comes back with format 0 and counts as no support.
    if (!supported || supported->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    return std::find(atoms, atoms + count, feature) != atoms + count;
}

} // namespace

QMargins FrameExtents(Qt::WindowFlags flags, QSize clientSize)
{
    xcb_connection_t* c = Connection();
    if (!c)
        return {};
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    if (!WindowManagerSupports(c, request))
        return {};

    QWidget probe(nullptr, flags);
    probe.resize(clientSize);
    // Asking for winId() creates the native window without showing it, which gives the request a
    // window to name.
    const auto window = static_cast<xcb_window_t>(probe.winId());

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);

    // Window managers answer within a few milliseconds; give up after a while.
    QElapsedTimer waited;
    // Reads the property directly instead of waiting for an event, so no Qt events are handled
    // during the wait of up to 300 ms.
    waited.start();
    while (waited.elapsed() < 300) {
        const PropertyReply reply = Property(c, window, extents, XCB_ATOM_CARDINAL, 4);
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
            // The property holds left, right, top, bottom, but QMargins takes left, top, right,
            // bottom: 1, 2, 30, 4 becomes QMargins(1, 30, 2, 4).
            return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        }
        QThread::usleep(500);
    }
    return {};
}

void SetWindowClass(QWidget& window, const char* className)
{
    xcb_connection_t* c = Connection();
    if (!c)
        return;
    const std::string instance = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    // WM_CLASS is two strings, each closed by a zero byte that counts in the length: "demo" and
    // "TMain" make 5 + 6 = 11 bytes.
    std::string value = instance + '\0' + className + '\0';
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, static_cast<uint32_t>(value.size()), value.data());
    // No reply is awaited here, so without the flush the request could stay in the output buffer.
    xcb_flush(c);
}

} // namespace x11
