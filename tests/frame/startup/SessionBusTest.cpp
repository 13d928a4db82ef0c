// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "SavedEnvironment.h"
#include "frame/startup/SessionBus.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Each test starts with none of the variables set and gets the caller's back after.
class SessionBusTest : public testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so no case runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(runtime_.isValid()); }

    // A socket file where a bus daemon would listen.
    void MakeBusSocket()
    {
        const QByteArray path = QFile::encodeName(runtime_.filePath("bus"));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Strictly less, so that at least one zero byte of the cleared address is left to end the
        // path.
        ASSERT_LT(std::size_t(path.size()), sizeof address.sun_path);
        std::copy(path.begin(), path.end(), address.sun_path);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        // Binding is what creates the socket file, and closing the descriptor leaves it in place.
        // Nothing ever listens on it, so the case that expects a bus here needs the file alone and
        // no answer to a connection.
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(fd);
    }

    // Built before the folder, and emptied again by each case through Clear(), which leaves the
    // remembered values untouched.
    const SavedEnvironment saved_{"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR"};
    QTemporaryDir runtime_;
};

TEST_F(SessionBusTest, RunningOnlyWhereTheEnvironmentOrTheUsersSocketNamesOne)
{
    struct Case {
        const char* name;
        const char* variable; // set to a bus address, or nullptr
        enum { NoRuntime, EmptyRuntime, PlainFile, Socket } runtime;
        bool expected;
    };
    const std::array<Case, 6> cases{{
        {"nothing at all", nullptr, Case::NoRuntime, false},
        {"a runtime folder without a bus", nullptr, Case::EmptyRuntime, false},
        {"a plain file where the socket would be", nullptr, Case::PlainFile, false},
        {"the bus's socket", nullptr, Case::Socket, true},
        {"a session bus address", "DBUS_SESSION_BUS_ADDRESS", Case::NoRuntime, true},
        {"the accessibility bus's own address", "AT_SPI_BUS_ADDRESS", Case::NoRuntime, true},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saved_.Clear();
        // The cases share one folder. Without this, the plain file of the third case would still
        // be there in the fourth, and bind() would fail because the path exists.
        QFile::remove(runtime_.filePath("bus"));
        if (c.variable)
            qputenv(c.variable, "unix:path=/run/user/1000/bus");
        // In the other cases the variable stays unset, so only the address variable, if there is
        // one, can make the answer true.
        if (c.runtime != Case::NoRuntime)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
        if (c.runtime == Case::PlainFile) {
            // Opening for writing creates the file, and it is closed at the end of this block.
            QFile file(runtime_.filePath("bus"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        if (c.runtime == Case::Socket)
            MakeBusSocket();
        EXPECT_EQ(session_bus::Running(), c.expected);
    }
}

} // namespace
