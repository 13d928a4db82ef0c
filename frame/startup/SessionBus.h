// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

// The accessibility bridge reaches assistive technology through the user's
// D-Bus session bus. Where none runs, libdbus would start one behind the
// user's back (dbus-launch, looked up on PATH); the frame never lets it.
namespace session_bus {

// Whether a bus is there, found as libdbus finds one short of launching it:
// DBUS_SESSION_BUS_ADDRESS, else the user's own socket $XDG_RUNTIME_DIR/bus.
// AT_SPI_BUS_ADDRESS names the accessibility bus itself and counts as well.
bool Running();

// What DBUS_SESSION_BUS_ADDRESS is set to when no bus runs: an address that
// never connects, so that the bridge stays silent instead of launching a bus.
inline constexpr std::string_view NoBusAddress = "disabled:";

} // namespace session_bus
