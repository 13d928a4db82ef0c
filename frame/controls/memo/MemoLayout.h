// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/memo/BoundsCache.h"

#include <QPlainTextDocumentLayout>

class QPlainTextEdit;

struct PlainLayoutFields;

// The text box's document layout: the toolkit's own line breaking, with the
// shaped glyphs of long paragraphs kept between layouts, caret moves and blinks,
// and, after an edit in a long paragraph, its visual lines kept wherever
// nothing they were broken from has changed.
class MemoLayout : public QPlainTextDocumentLayout {
public:
    explicit MemoLayout(QTextDocument* document);

    // Gives the text box a new, empty document laid out by a MemoLayout, set up as
    // the box sets up its own.
    static void InstallIn(QPlainTextEdit& box);

    // Whether this build keeps lines across edits: it works on the toolkit's text
    // engine, and only where that is a release it was checked against.
    static bool KeepsLines();

    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // The visual lines that the last edit kept, before and after it; 0 when it laid
    // its paragraph out whole.
    int LinesKeptByLastEdit() const { return linesKept_; }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // These three keep lines (KeptLines.cpp) or, where the toolkit's text engine
    // is not one this build knows, do nothing (WholeParagraphs.cpp).
    // Records a long paragraph as just laid out.
    static void Remember(const QTextBlock& block);
    static void Forget(QTextBlock& block);
    // Breaks the lines of a long paragraph anew after an edit at `editAt`, keeping
    // those the edit cannot have moved (counted in linesKept_); false when it did
    // not lay the paragraph out and the toolkit's layout must.
    bool RelayoutAfterEdit(const QTextBlock& block, int editAt, bool withinOne);

    PlainLayoutFields* Fields() const;
    void CountWidth(const QTextBlock& block, bool& sizeChanged);

    // Between an edit and its announcement the lines are those of the old text
    // while the layout may already hold the new one.
    bool editPending_ = false;
    mutable BoundsCache bounds_;
    int linesKept_ = 0;
};
