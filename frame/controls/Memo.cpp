// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/Memo.h"

#include "frame/controls/memo/MemoLayout.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QTextOption>

TMemo::TMemo(QWidget* parent) : TWidgetControl<QPlainTextEdit>(parent), lines_(*this)
{
    MemoLayout::InstallIn(*this);
    // Lines wrap at words at the box's width; a word wider than the box breaks
    // where it must, so the text never scrolls sideways.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Paragraphs read left to right whatever their first letter; a right-to-left
    // run inside one still reads right to left.
    QTextOption paragraphs = document()->defaultTextOption();
    paragraphs.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(paragraphs);
    // No scroll bars; the text still scrolls to keep the insertion point in view.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves the focus and is never typed (see keyPressEvent).
    setTabChangesFocus(true);
    // The sunken client edge.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    SetTabStop(true);
    SetColor(clWindow);
    HideSelectionWithoutFocus();
    // Editable, no length limit, left aligned, the parent's font and the
    // standard context menu are the text box's own defaults.
}

const PropertySet& TMemo::Properties()
{
    static const PropertySet set(&TControl::Properties(), {
        property::SubObject<TMemo, TStrings>("Lines", &TMemo::Lines, TStrings::Properties()),
    });
    return set;
}

void TMemo::SetColor(TColor color)
{
    TControl::SetColor(color);
    // The text is drawn on the viewport, so that is where the colour shows.
    viewport()->setBackgroundRole(PaletteRole(color));
}

void TMemo::HideSelectionWithoutFocus()
{
    // Without the focus the box draws its selection in the inactive colours;
    // no background and the plain text colour leave nothing to see.
    QPalette colours = palette();
    const QBrush text = colours.brush(QPalette::Inactive, QPalette::Text);
    if (colours.brush(QPalette::Inactive, QPalette::Highlight).style() == Qt::NoBrush &&
        colours.brush(QPalette::Inactive, QPalette::HighlightedText) == text)
        return;
    colours.setBrush(QPalette::Inactive, QPalette::Highlight, Qt::NoBrush);
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText, text);
    setPalette(colours);
}

void TMemo::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    // New system colours must not bring the hidden selection back.
    if (event->type() == QEvent::PaletteChange)
        HideSelectionWithoutFocus();
}

void TMemo::focusOutEvent(QFocusEvent* event)
{
    // The box's own context menu does not take the focus from it: the selection
    // that the menu acts on stays in view.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    QPlainTextEdit::focusOutEvent(event);
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    // Tab reaches the box only when focus navigation found nowhere to go; it is
    // still not typed. Ctrl+Tab is not navigation and stays the box's own.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && !(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    // Enter breaks the line with Shift or Ctrl held too; the toolkit's text box
    // would insert a line separator for Shift+Enter and nothing for Ctrl+Enter.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto held = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (enter && held && !(held & Qt::AltModifier)) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~held, event->text(),
                        event->isAutoRepeat(), ushort(event->count()));
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
