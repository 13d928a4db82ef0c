// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/process/ToolkitMessages.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <optional>

// The program's one handler of the toolkit's messages, installed over one that
// records what it passes on, as "category: text".
class PassedOnMessagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        recorded = &passedOn_;
        previous_ = qInstallMessageHandler(Record);
        toolkitMessages_.emplace();
    }
    void TearDown() override
    {
        toolkitMessages_.reset();
        qInstallMessageHandler(previous_);
        recorded = nullptr;
    }

    QStringList passedOn_;
    std::optional<ToolkitMessages> toolkitMessages_;

private:
    static void Record(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        recorded->append(QLatin1String(context.category ? context.category : "") + QStringLiteral(": ") + text);
    }

    inline static QStringList* recorded = nullptr;
    QtMessageHandler previous_ = nullptr;
};
