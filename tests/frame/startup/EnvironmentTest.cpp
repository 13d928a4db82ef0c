// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "SavedEnvironment.h"
#include "frame/startup/Environment.h"
#include "frame/startup/SessionBus.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

using Variables = std::map<std::string, std::optional<std::string>>;

// Keeps an unset variable (std::nullopt) apart from one set to an empty string; qgetenv alone
// would turn both into the same empty text.
std::optional<std::string> Get(const std::string& name)
{
    if (!qEnvironmentVariableIsSet(name.c_str()))
        return std::nullopt;
    return qgetenv(name.c_str()).toStdString();
}

// Runs the preparation on a known environment for each case and looks at the variables that the
// case is about. Rules come in pairs where possible, one case in which the change is made and one
// in which the user's own value stays, so a rule that applies too widely fails as well.
TEST(Environment, EachChangeIsMadeWhereItsReasonHoldsAndNowhereElse)
{
    // Every variable the preparation reads or writes.
    const SavedEnvironment saved{"QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                 "QT_FONT_DPI", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY",
                                 "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR",
                                 "QT_IM_MODULE", "HOME"};
    // A runtime folder that is not private is never handed on; HOME /nonexistent has none either.
    const Variables plain{{"HOME", "/nonexistent"}, {"XDG_RUNTIME_DIR", "/tmp"}};
    // given is laid over the plain variables before the call; expected lists what to look at after
    // it. In expected, std::nullopt means that the variable must be unset, and a variable not
    // listed is not checked.
    struct Case {
        const char* name;
        bool takesTypedText;
        Variables given;
        Variables expected;
    };
    // In the first case, for example, QT_ENABLE_HIGHDPI_SCALING goes from 1 to 0 and the three
    // other scaling variables vanish. With both displays given the platform becomes xcb, with
    // Wayland alone wayland, and with X11 alone it stays unset.
    const Case cases[] = {
        {"scaling off, its overrides gone",
         true,
         {{"QT_SCALE_FACTOR", "2"}, {"QT_SCREEN_SCALE_FACTORS", "1.5"}, {"QT_FONT_DPI", "120"},
          {"QT_ENABLE_HIGHDPI_SCALING", "1"}},
         {{"QT_ENABLE_HIGHDPI_SCALING", "0"}, {"QT_SCALE_FACTOR", std::nullopt},
          {"QT_SCREEN_SCALE_FACTORS", std::nullopt}, {"QT_FONT_DPI", std::nullopt}}},
        {"XWayland preferred", true, {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":1"}},
         {{"QT_QPA_PLATFORM", "xcb"}}},
        {"native Wayland without XWayland", true, {{"WAYLAND_DISPLAY", "wayland-0"}},
         {{"QT_QPA_PLATFORM", "wayland"}}},
        {"a platform asked for stays", true, {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "offscreen"}},
         {{"QT_QPA_PLATFORM", "offscreen"}}},
        {"X11 alone chooses nothing", true, {{"DISPLAY", ":1"}}, {{"QT_QPA_PLATFORM", std::nullopt}}},
        {"no bus: an address that never connects", true, {},
         {{"DBUS_SESSION_BUS_ADDRESS", std::string(session_bus::NoBusAddress)}}},
        {"the user's bus stays", true, {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"}},
         {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"}}},
        {"a runtime folder given stays", true, {}, {{"XDG_RUNTIME_DIR", "/tmp"}}},
        {"no text: no input method", false, {{"QT_IM_MODULE", "ibus"}}, {{"QT_IM_MODULE", "none"}}},
        {"text: the input method asked for", true, {{"QT_IM_MODULE", "ibus"}}, {{"QT_IM_MODULE", "ibus"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a fresh copy for every case, and a value in given replaces the plain one of
        // the same name.
        Variables given = plain;
        for (const auto& [name, value] : c.given)
            given[name] = value;
        // Must come before the variables are set: it removes what the test was started with and
        // what the preparation wrote in the case before.
        saved.Clear();
        // Every value is dereferenced here, so given must hold real strings; a std::nullopt
        // belongs in expected alone. To start a case without a variable, leave it out of given.
        for (const auto& [name, value] : given)
            qputenv(name.c_str(), QByteArray::fromStdString(*value));
        PrepareEnvironment(c.takesTypedText);
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(Get(name), value) << name;
    }
}

} // namespace
