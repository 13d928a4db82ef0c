// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/Strings.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

const PropertySet& TStrings::Properties()
{
    static const PropertySet set(nullptr, {
        property::StringList<TStrings>("Strings", &TStrings::SetStrings),
    });
    return set;
}

void TStrings::SetStrings(const std::vector<std::string>& lines)
{
    box_.clear();
    QTextCursor cursor(box_.document());
    for (const std::string& line : lines)
        cursor.insertText(QString::fromStdString(line) + u'\n');
    box_.setTextCursor(cursor);
    // The stored text is where editing starts; undo must not take it away.
    box_.document()->clearUndoRedoStacks();
}
