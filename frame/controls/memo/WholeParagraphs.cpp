// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// MemoLayout where the toolkit's text engine is not a release this build knows:
// the toolkit's layout lays an edited paragraph out whole; only its glyphs are kept.

#include "frame/controls/memo/MemoLayout.h"

bool MemoLayout::KeepsLines()
{
    return false;
}

void MemoLayout::Remember(const QTextBlock&) {}

void MemoLayout::Forget(QTextBlock&) {}

bool MemoLayout::RelayoutAfterEdit(const QTextBlock&, int, bool)
{
    return false;
}
