// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/platform/ToolkitStart.h"

#include "frame/core/Messages.h"
#include "frame/platform/StartFailure.h"
#include "frame/process/ToolkitMessages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::optional<MessageWatch> watch;
std::vector<HeldMessage> held;

QByteArray EnvironmentOr(const char* name, const char* otherwise)
{
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? QByteArray(otherwise) : value;
}

// The toolkit's own report runs to several lines about plugins; the first thing
// it said is the cause, the rest is advice for developers.
std::string Reason(const QString& fatal)
{
    const QString first = held.empty() ? fatal : held.front().text;
    return first.section(u'\n', 0, 0).trimmed().toStdString();
}

// Asked only once the toolkit has failed, so that a normal start pays nothing for it.
bool XServerAnswers()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const bool answers = !xcb_connection_has_error(c);
    xcb_disconnect(c);
    return answers;
}

// The toolkit goes on after a thread failed to start, and then waits for that
// thread for ever (the X event reader, the session bus's).
constexpr QStringView ThreadFailure = u"QThread::start: Thread creation error";

[[noreturn]] void EndWithoutThreads(const QString& text)
{
    QString reason = text.mid(ThreadFailure.size()).trimmed();
    if (reason.startsWith(u'(') && reason.endsWith(u')'))
        reason = reason.mid(1, reason.size() - 2);
    PrintStartFailure(Messages::Format(Messages::NoThreads, {reason.toStdString()}));
    std::_Exit(1);
}

// Once the toolkit is up, it still starts threads of its own (the accessibility
// bridge's, while the window is built).
bool WatchThreads(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (text.startsWith(ThreadFailure))
        EndWithoutThreads(text);
    return false;
}

// Qt gives up on a platform it cannot start with a fatal message and abort().
bool WatchStart(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(ThreadFailure))
        EndWithoutThreads(text);
    if (type != QtFatalMsg) {
        held.push_back({type, QByteArray(context.category), text});
        return true;
    }
    const QByteArray platform = EnvironmentOr("QT_QPA_PLATFORM", "xcb");
    if (platform.startsWith("xcb") && !XServerAnswers())
        PrintStartFailure(Messages::Format(Messages::NoDisplay, {EnvironmentOr("DISPLAY", "DISPLAY is not set").constData()}));
    else
        PrintStartFailure(Messages::Format(Messages::NoPlatform, {platform.constData(), Reason(text)}));
    // Nothing of the half-made toolkit may run its clean-up now.
    std::_Exit(1);
}

// A Wayland client cannot place its own window, so the centring rule could not
// hold there: prefer XWayland when it runs, else fall back to native Wayland.
void PreferX11UnderWayland()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland" : "xcb");
}

} // namespace

// A program started with an empty argument list has no name to give.
ToolkitStart::ToolkitStart(char* programName) : argc_(programName ? 1 : 0), argv_{programName, nullptr}
{
    PreferX11UnderWayland();
    watch.emplace(WatchStart);
}

ToolkitStart::~ToolkitStart()
{
    StopWatching(true);
    watch.reset();
}

void ToolkitStart::Started(bool goingOn)
{
    StopWatching(goingOn);
}

void ToolkitStart::StopWatching(bool passOn)
{
    if (!watching_)
        return;
    watching_ = false;
    if (passOn)
        watch.emplace(WatchThreads);
    else
        watch.reset();
    const std::vector<HeldMessage> messages = std::move(held);
    held.clear();
    if (!passOn)
        return;
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        PassOnMessage(message.type, context, message.text);
    }
}
