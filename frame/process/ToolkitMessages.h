// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/process/Registrations.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <functional>

// Decides what becomes of a message of the toolkit's: true when it has taken it.
using MessageWatcher = std::function<bool(QtMsgType, const QMessageLogContext&, const QString&)>;

// What the toolkit says goes through one handler, installed while this object
// lives. Watchers see each message first, the one registered last first; what
// none takes goes on to the handler found at installation, at a bounded rate:
// the first ShownOfEachKind messages of each kind (the same words, whatever the
// numbers), then one line with the count at 10, 100, 1000 and so on, so that no
// client of the display can fill a log by provoking the same warning. Fatal
// messages always go on.
class ToolkitMessages {
public:
    static constexpr int ShownOfEachKind = 3;
    // Kinds beyond this many are counted together, so that varied texts cannot
    // make the tally grow without end.
    static constexpr int KindsTold = 32;

    ToolkitMessages();
    ~ToolkitMessages();
    ToolkitMessages(const ToolkitMessages&) = delete;
    ToolkitMessages& operator=(const ToolkitMessages&) = delete;

private:
    bool installs_;
};

// The watchers that see each message first.
struct MessageWatchers {
    using Value = MessageWatcher;
    static std::uint64_t Add(Value watcher);
    static void Remove(std::uint64_t id);
};

// A watcher registered for as long as this object lives; watches end in any order.
using MessageWatch = Registration<MessageWatchers>;

// Hands a message on past the watchers, as if none of them had taken it.
void PassOnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text);
