// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QPlainTextDocumentLayout>

class QPlainTextEdit;

// The text box's document layout: the toolkit's own line breaking, with the
// shaped glyphs of long paragraphs kept between layouts, caret moves and blinks.
class MemoLayout : public QPlainTextDocumentLayout {
public:
    explicit MemoLayout(QTextDocument* document);

    // Gives the text box a new, empty document laid out by a MemoLayout, set up as
    // the box sets up its own.
    static void InstallIn(QPlainTextEdit& box);

    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
};
