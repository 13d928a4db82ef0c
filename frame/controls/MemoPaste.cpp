// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/Memo.h"

#include <QMimeData>

void TMemo::insertFromMimeData(const QMimeData* source)
{
    // A clipboard whose owner is stopped, refused the request or went away
    // offers no formats at all, and the toolkit's insertion reads the first of
    // them unchecked. Such a paste brings nothing, so it pastes nothing.
    if (!source || source->formats().isEmpty())
        return;
    QPlainTextEdit::insertFromMimeData(source);
}
