// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/process/ToolkitMessages.h"

#include <QHash>
#include <mutex>
#include <utility>

namespace {

// The toolkit speaks from its own threads too (the X event reader, the
// accessibility bridge), so everything here is behind one lock; recursive,
// because a watcher may pass a message on.
struct Hub {
    std::recursive_mutex lock;
    bool installed = false;
    QtMessageHandler previous = nullptr;
    Registrations<MessageWatcher> watchers;
    QHash<QString, std::uint64_t> seen;
    std::uint64_t seenOfFurtherKinds = 0;
};

Hub& TheHub()
{
    static Hub hub;
    return hub;
}

// The same words with other numbers (a sequence number, a window id) are the same kind.
QString KindOf(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    QString kind = QString::number(type) + QLatin1String(context.category ? context.category : "") + u'\x1f';
    kind.reserve(kind.size() + text.size());
    for (const QChar c : text) {
        if (!c.isDigit())
            kind += c;
        else if (!kind.endsWith(u'#'))
            kind += u'#';
    }
    return kind;
}

bool IsPowerOfTen(std::uint64_t n)
{
    while (n >= 10 && n % 10 == 0)
        n /= 10;
    return n == 1;
}

void Print(Hub& hub, QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The toolkit hands back its own default handler where none was installed before.
    if (hub.previous)
        hub.previous(type, context, text);
}

void PassOnCounted(Hub& hub, QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        Print(hub, type, context, text);
        return;
    }
    const QString kind = KindOf(type, context, text);
    std::uint64_t* count = nullptr;
    bool furtherKind = false;
    if (const auto known = hub.seen.find(kind); known != hub.seen.end()) {
        count = &known.value();
    } else if (hub.seen.size() < ToolkitMessages::KindsTold) {
        count = &hub.seen.insert(kind, 0).value();
    } else {
        count = &hub.seenOfFurtherKinds;
        furtherKind = true;
    }
    const std::uint64_t n = ++*count;
    if (n <= ToolkitMessages::ShownOfEachKind) {
        Print(hub, type, context, text);
        return;
    }
    if (!IsPowerOfTen(n))
        return;
    const QString tally = furtherKind ? QStringLiteral("(%1 messages of further kinds so far; the first %2 were shown)")
                                      : QStringLiteral("(%1 messages like this so far; the first %2 were shown)");
    Print(hub, type, context, text + u' ' + tally.arg(n).arg(ToolkitMessages::ShownOfEachKind));
}

void Dispatch(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    Hub& hub = TheHub();
    const std::lock_guard guard(hub.lock);
    if (hub.watchers.AnyNewestFirst([&](const MessageWatcher& watcher) { return watcher(type, context, text); }))
        return;
    PassOnCounted(hub, type, context, text);
}

} // namespace

ToolkitMessages::ToolkitMessages()
{
    Hub& hub = TheHub();
    const std::lock_guard guard(hub.lock);
    // A second one would pass every message back to the first.
    installs_ = !hub.installed;
    if (!installs_)
        return;
    hub.seen.clear();
    hub.seenOfFurtherKinds = 0;
    hub.previous = qInstallMessageHandler(Dispatch);
    hub.installed = true;
}

ToolkitMessages::~ToolkitMessages()
{
    Hub& hub = TheHub();
    const std::lock_guard guard(hub.lock);
    if (!installs_)
        return;
    qInstallMessageHandler(hub.previous);
    hub.installed = false;
    hub.previous = nullptr;
}

std::uint64_t MessageWatchers::Add(Value watcher)
{
    Hub& hub = TheHub();
    const std::lock_guard guard(hub.lock);
    return hub.watchers.Add(std::move(watcher));
}

void MessageWatchers::Remove(std::uint64_t id)
{
    Hub& hub = TheHub();
    const std::lock_guard guard(hub.lock);
    hub.watchers.Remove(id);
}

void PassOnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    Hub& hub = TheHub();
    const std::lock_guard guard(hub.lock);
    if (hub.installed)
        PassOnCounted(hub, type, context, text);
    else
        qt_message_output(type, context, text);
}
