// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/Environment.h"

#include "frame/startup/RuntimeFolder.h"
#include "frame/startup/SessionBus.h"

#include <QByteArray>
#include <QtGlobal>

void PrepareEnvironment(bool windowTakesTypedText)
{
    // 1. The resolution must be the screen's own: no scaling behind the frame's back.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
        qunsetenv(name);

    // 2. A Wayland client cannot place its own window, so the centring rule could
    // not hold there: XWayland where it runs, else native Wayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland" : "xcb");

    // 3. Where no session bus runs, libdbus would launch one behind the user's
    // back; an address that never connects keeps the accessibility bridge silent.
    // Looked for before step 4, as the toolkit's own start would find it.
    if (!session_bus::Running())
        qputenv("DBUS_SESSION_BUS_ADDRESS",
                QByteArray(session_bus::NoBusAddress.data(), qsizetype(session_bus::NoBusAddress.size())));

    // 4. Without a runtime folder the toolkit makes one of its own and says so on
    // stderr; the user's existing one is handed to it instead.
    if (const auto folder = runtime_folder::FolderToUse())
        qputenv("XDG_RUNTIME_DIR", *folder);

    // 5. The input-method plugin is one more library to load, and some (ibus,
    // fcitx) connect to their daemon at once; a window without text has nothing
    // for them to compose into.
    if (!windowTakesTypedText)
        qputenv("QT_IM_MODULE", "none");
}
