// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/memo/MemoLayout.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Shorter paragraphs are shaped again in less time than their glyphs would
// cost to keep; a paragraph this long is one of the toolkit's shaping items.
constexpr int longParagraph = 4096;

// Without its glyphs a paragraph is shaped whole again for every caret
// position asked of it, blink by blink.
void KeepGlyphsOfLong(const QTextBlock& block)
{
    if (block.isValid() && block.length() > longParagraph)
        block.layout()->setCacheEnabled(true);
}

} // namespace

MemoLayout::MemoLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

void MemoLayout::InstallIn(QPlainTextEdit& box)
{
    auto* text = new QTextDocument(&box);
    text->setDocumentLayout(new MemoLayout(text));
    // Measured on the box's own surface and in its font, as the box's first document is.
    text->documentLayout()->setPaintDevice(box.viewport());
    text->setDefaultFont(box.font());
    box.setDocument(text);
}

QRectF MemoLayout::blockBoundingRect(const QTextBlock& block) const
{
    KeepGlyphsOfLong(block);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void MemoLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    const QTextDocument& text = *document();
    const QTextBlock last = text.findBlock(from + charsAdded);
    for (QTextBlock block = text.findBlock(from); block.isValid(); block = block.next()) {
        KeepGlyphsOfLong(block);
        if (block == last)
            break;
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}
