// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Starts a program and times it to the first paint of its window, then kills it
// there with SIGKILL, so that its CPU time and peak RSS cover start-up to first paint
// and not the clean-up a program may run when asked to end.
// Prints "wall_ms_to_map wall_ms_to_paint cpu_ms maxrss_kib".
//
// The paint is seen through the XDamage extension: a damage object on each top-level
// window the program creates reports the first pixels drawn into it once it is
// viewable. Qt gives its windows no background, so the server itself draws nothing
// there on the map: the first damage is the program's own first flush.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto Deadline = std::chrono::seconds(20);

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeDeleter>;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window manager's windows carry its client number; its frames must not count as the program's.
uint32_t windowManagerClient(xcb_connection_t* c, xcb_window_t root, uint32_t mask)
{
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE)
        return 0;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    xcb_window_t window = 0;
    std::memcpy(&window, xcb_get_property_value(reply.get()), sizeof window);
    return window & ~mask;
}

bool damageAvailable(xcb_connection_t* c)
{
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_damage_id);
    if (!ext || !ext->present)
        return false;
    // The extension answers nothing until the client has stated its version.
    Reply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
        c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    return version != nullptr;
}

// Looks without reaping, so that wait4 still collects the figures.
bool ended(pid_t child)
{
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child;
}

pid_t launch(char** argv)
{
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return child;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_timer PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startup_timer: cannot open the display\n");
        return 1;
    }
    if (!damageAvailable(c)) {
        std::fprintf(stderr, "startup_timer: the X server has no DAMAGE extension\n");
        return 1;
    }
    const xcb_setup_t* setup = xcb_get_setup(c);
    const uint32_t idMask = setup->resource_id_mask;
    const uint32_t ownClient = setup->resource_id_base & ~idMask;
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    const uint32_t wmClient = windowManagerClient(c, root, idMask);
    const uint8_t damageNotify = xcb_get_extension_data(c, &xcb_damage_id)->first_event + XCB_DAMAGE_NOTIFY;
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootMask);
    xcb_flush(c);
    fcntl(xcb_get_file_descriptor(c), F_SETFD, FD_CLOEXEC);

    const auto start = Clock::now();
    const pid_t child = launch(argv + 1);
    std::set<xcb_window_t> watched;
    double mapped = -1;
    double painted = -1;
    const char* failure = nullptr;
    while (painted < 0 && !failure) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c))
                failure = "lost the display";
            else if (ended(child))
                failure = "the program ended before painting";
            else if (Clock::now() - start > Deadline)
                failure = "no paint within the deadline";
            else {
                pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
                poll(&fd, 1, 50);
            }
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            const uint32_t client = created->window & ~idMask;
            if (created->parent == root && client != wmClient && client != ownClient) {
                watched.insert(created->window);
                xcb_damage_create(c, xcb_generate_id(c), created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                const uint32_t windowMask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(c, created->window, XCB_CW_EVENT_MASK, &windowMask);
                xcb_flush(c);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (mapped < 0 && watched.count(map->window))
                mapped = msSince(start);
        } else if (type == damageNotify) {
            painted = msSince(start);
            kill(child, SIGKILL);
        }
        // Errors (a window gone before its damage object was made) need no action.
        std::free(event);
    }
    if (failure)
        kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    xcb_disconnect(c);
    if (failure) {
        std::fprintf(stderr, "startup_timer: %s\n", failure);
        return 1;
    }
    const double cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("%.2f %.2f %.2f %ld\n", mapped, painted, cpu, usage.ru_maxrss);
    return 0;
}
