// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "PassedOnMessages.h"

#include "frame/process/ToolkitMessages.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <optional>

namespace {

// What goes on past the program's handler to the one that was there before it.
using ToolkitMessagesTest = PassedOnMessagesTest;

// Makes a watcher that notes its name each time it is asked and takes the messages containing the
// word. The name is added before the decision, so the list shows the order of asking even for
// messages let through. The list is held by reference and must outlive the watch.
MessageWatcher Taking(const QString& word, QStringList& seen, const QString& name)
{
    return [word, &seen, name](QtMsgType, const QMessageLogContext&, const QString& text) {
        seen.append(name);
        return text.contains(word);
    };
}

TEST_F(ToolkitMessagesTest, TheLastWatcherAsksFirstOneThatTakesAMessageEndsItsRoadAndWatchesEndInAnyOrder)
{
    QStringList asked;
    std::optional<MessageWatch> first(std::in_place, Taking("one", asked, "first"));
    std::optional<MessageWatch> second(std::in_place, Taking("two", asked, "second"));
    qWarning("two");
    qWarning("one");
    qWarning("three");
    // "two" stops at second, which takes it. "one" passes second and stops at first. "three" is
    // refused by both and is the only one to go on, which makes five questions in all.
    EXPECT_EQ(asked, (QStringList{"second", "second", "first", "second", "first"}));
    EXPECT_EQ(passedOn_, (QStringList{"default: three"}));

    first.reset();
    asked.clear();
    qWarning("one");
    EXPECT_EQ(asked, QStringList{"second"});
    EXPECT_EQ(passedOn_.last(), "default: one");

    // Passed on by a watcher, a message goes past all of them.
    asked.clear();
    // The second watch is still active and would take this text, so an empty list proves that it
    // was not asked.
    PassOnMessage(QtWarningMsg, QMessageLogContext(nullptr, 0, nullptr, "held"), "two");
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(passedOn_.last(), "held: two");
}

TEST_F(ToolkitMessagesTest, AWarningProvokedTwentyThousandTimesGivesItsFirstFewThenACountAtEachPowerOfTen)
{
    // Its name replaces "default" at the start of the lines passed on.
    const QLoggingCategory xcb("qt.qpa.xcb");
    for (int i = 0; i < 20000; ++i)
        qCWarning(xcb) << "Unhandled client message, serial" << i;
    qWarning("another kind");
    // Texts that differ only in their numbers count as one kind. The 10th message has serial 9, as
    // serials start at 0, and after the 10000th the next count would come at 100000, beyond this
    // loop.
    EXPECT_EQ(passedOn_, (QStringList{
                            "qt.qpa.xcb: Unhandled client message, serial 0",
                            "qt.qpa.xcb: Unhandled client message, serial 1",
                            "qt.qpa.xcb: Unhandled client message, serial 2",
                            "qt.qpa.xcb: Unhandled client message, serial 9 (10 messages like this so far; "
                            "the first 3 were shown)",
                            "qt.qpa.xcb: Unhandled client message, serial 99 (100 messages like this so far; "
                            "the first 3 were shown)",
                            "qt.qpa.xcb: Unhandled client message, serial 999 (1000 messages like this so far; "
                            "the first 3 were shown)",
                            "qt.qpa.xcb: Unhandled client message, serial 9999 (10000 messages like this so far; "
                            "the first 3 were shown)",
                            "default: another kind",
                        }));
}

TEST_F(ToolkitMessagesTest, TextsThatVaryInTheirWordsAreCountedTogetherOnceTheKindsAreManyAndANewStartCountsAfresh)
{
    // Gives a different pair of characters for each number used here, 0 being "Aa" and 27 "Bb".
    // There are no digits in it, so each name makes a kind of its own.
    auto name = [](int i) { return QString(QChar(u'A' + i / 26)) + QChar(u'a' + i % 26); };
    for (int i = 0; i < ToolkitMessages::KindsTold; ++i)
        qWarning("%s", qPrintable(name(i)));
    // The kinds told apart are used up by now, so these texts share one tally although each has
    // another word.
    for (int i = 0; i < 1000; ++i)
        qWarning("Unhandled atom %s", qPrintable(name(100 + i)));
    // Here n counts from 1, so the first further message is name(100) and the 10th is name(109),
    // "Ef".
    const auto further = [&](int n) { return QStringLiteral("default: Unhandled atom ") + name(100 + n - 1); };
    const auto counted = [&](int n) {
        return further(n) + QStringLiteral(" (%1 messages of further kinds so far; the first 3 were shown)").arg(n);
    };
    // Skips the lines of the first loop, one for each kind.
    EXPECT_EQ(passedOn_.mid(ToolkitMessages::KindsTold),
              (QStringList{further(1), further(2), further(3), counted(10), counted(100), counted(1000)}));

    // The tally is the start's own.
    toolkitMessages_.reset();
    toolkitMessages_.emplace();
    passedOn_.clear();
    qWarning("%s", qPrintable(name(0)));
    EXPECT_EQ(passedOn_, QStringList{"default: Aa"});
}

} // namespace
