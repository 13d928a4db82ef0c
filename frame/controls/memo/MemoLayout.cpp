// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/memo/MemoLayout.h"

#include "frame/controls/memo/LongParagraph.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// Characters whose widths the toolkit finds from where they lie on their line
// each time it measures or draws it; kept glyphs would keep the widths found
// while the line was broken, before it was placed.
bool Placed(QChar c)
{
    return c == u'\t' || c == QChar::LineSeparator || c == QChar::ObjectReplacementCharacter;
}

bool HoldsPlacedCharacters(const QString& text)
{
    return std::any_of(text.begin(), text.end(), Placed);
}

// Without its glyphs a paragraph is shaped whole again for every caret
// position asked of it, blink by blink. A paragraph that keeps them is looked
// through again only for the few characters a key brings.
void KeepGlyphsOfLong(const QTextBlock& block, int from, int added)
{
    if (!memo::IsLong(block))
        return;
    QTextLayout& layout = *block.layout();
    constexpr int fewCharacters = 64;
    if (layout.cacheEnabled() && added <= fewCharacters) {
        const QTextDocument& text = *block.document();
        for (int at = from; at < from + added; ++at)
            if (Placed(text.characterAt(at)))
                layout.setCacheEnabled(false);
        return;
    }
    layout.setCacheEnabled(!HoldsPlacedCharacters(block.text()));
}

} // namespace

MemoLayout::MemoLayout(QTextDocument* document) : QPlainTextDocumentLayout(document)
{
    // The document tells of a change before it tells its layout.
    connect(document, &QTextDocument::contentsChange, this, [this] { editPending_ = true; });
}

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
    if (!memo::IsLong(block) || editPending_)
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    if (const std::optional<QRectF> kept = bounds_.For(block))
        return *kept;
    const QRectF bounds = QPlainTextDocumentLayout::blockBoundingRect(block);
    bounds_.Keep(block, bounds);
    Remember(block);
    return bounds;
}

void MemoLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    bounds_.Forget();
    editPending_ = false;
    linesKept_ = 0;
    const QTextDocument& text = *document();
    const QTextBlock first = text.findBlock(from);
    const QTextBlock last = text.findBlock(std::max(0, from + charsRemoved + charsAdded - 1));
    // An input method's preedit is announced as a change of the whole paragraph.
    const bool withinOne = first == text.findBlock(std::max(from, from + charsAdded - 1));
    if (memo::IsLong(first)) {
        KeepGlyphsOfLong(first, from, charsAdded);
        if (RelayoutAfterEdit(first, from - first.position(), withinOne))
            return;
    }
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        KeepGlyphsOfLong(block, from, charsAdded);
        Forget(block);
        if (block == last)
            break;
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    if (first == last && memo::IsLong(first))
        Remember(first);
}
