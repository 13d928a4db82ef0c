// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/ToolkitStart.h"

#include "frame/core/Messages.h"
#include "frame/process/ToolkitMessages.h"
#include "frame/startup/Refusal.h"
#include "frame/startup/StartupMessages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::optional<MessageWatch> watch;
std::vector<HeldMessage> held;

// What the libraries under the toolkit write to stderr themselves while it
// starts: the X library says there why a server refused the connection ("Maximum
// number of clients reached"), once for each try. Kept in a memory file and
// passed on once the start has gone well; where it has not, the refusal's line
// says it instead. stderr is the memory file meanwhile.
class StartOutput {
public:
    void Capture()
    {
        saved_ = dup(STDERR_FILENO);
        capture_ = memfd_create("toolkit-start", MFD_CLOEXEC);
        if (saved_ == -1 || capture_ == -1 || dup2(capture_, STDERR_FILENO) == -1)
            Restore(false);
    }

    // Gives stderr back, passing on what was written meanwhile or dropping it.
    void Restore(bool passOn)
    {
        if (saved_ != -1 && capture_ != -1) {
            dup2(saved_, STDERR_FILENO);
            if (passOn)
                Write(Text());
        }
        for (int* fd : {&saved_, &capture_}) {
            if (*fd != -1)
                close(*fd);
            *fd = -1;
        }
    }

    // The first line written, or nothing.
    QByteArray FirstLine() const
    {
        const QByteArray text = Text();
        return text.left(text.indexOf('\n')).trimmed();
    }

private:
    QByteArray Text() const
    {
        QByteArray text;
        char buffer[4096];
        for (off_t at = 0;;) {
            const ssize_t n = capture_ == -1 ? 0 : pread(capture_, buffer, sizeof buffer, at);
            if (n <= 0)
                return text;
            text.append(buffer, n);
            at += n;
        }
    }

    static void Write(const QByteArray& text)
    {
        for (qsizetype done = 0; done < text.size();) {
            const ssize_t n = write(STDERR_FILENO, text.constData() + done, std::size_t(text.size() - done));
            if (n <= 0)
                return;
            done += n;
        }
    }

    int saved_ = -1;
    int capture_ = -1;
};

StartOutput startOutput;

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
    startOutput.Restore(false);
    EndWith({Messages::Format(StartupMessages::NoThreads, {reason.toStdString()})});
}

Refusal StartRefusal(const QString& fatal)
{
    const QByteArray platform = EnvironmentOr("QT_QPA_PLATFORM", "xcb");
    if (!platform.startsWith("xcb") || XServerAnswers())
        return {Messages::Format(StartupMessages::NoPlatform, {platform.constData(), Reason(fatal)})};
    const QByteArray display = EnvironmentOr("DISPLAY", "DISPLAY is not set");
    // A server that answers with a refusal says why; one that is not there says nothing.
    const QByteArray why = startOutput.FirstLine();
    if (!why.isEmpty())
        return {Messages::Format(StartupMessages::DisplayRefused, {display.constData(), why.constData()})};
    return {Messages::Format(StartupMessages::NoDisplay, {display.constData()})};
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
    const Refusal refusal = StartRefusal(text);
    startOutput.Restore(false);
    // Nothing of the half-made toolkit may run its clean-up now.
    EndWith(refusal);
}

} // namespace

// A program started with an empty argument list has no name to give.
ToolkitStart::ToolkitStart(char* programName) : argc_(programName ? 1 : 0), argv_{programName, nullptr}
{
    watch.emplace(WatchStart);
    startOutput.Capture();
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
    startOutput.Restore(passOn);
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
