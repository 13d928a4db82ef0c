// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>
#include <private/qabstracttextdocumentlayout_p.h>

// The fields that QPlainTextDocumentLayout keeps behind its private pointer, after
// those of its base, in the order of Qt 6.4, so that a paragraph laid out by the
// memo is counted as the toolkit's own layout counts it. MemoLayout checks them
// against what it can read through the public interface before it uses them.
struct PlainLayoutFields {
    qreal width;
    qreal maximumWidth;
    int maximumWidthBlockNumber;
    int blockCount;
    void* mainViewPrivate;
    bool blockUpdate;
    bool blockDocumentSizeChanged;
    int cursorWidth;
    int textLayoutFlags;

    // Where they lie in the layout's private object: right after its base, which
    // ends on a pointer and so leaves no padding for them to fill.
    static PlainLayoutFields& In(QAbstractTextDocumentLayoutPrivate& layout)
    {
        static_assert(sizeof(QAbstractTextDocumentLayoutPrivate) % alignof(PlainLayoutFields) == 0);
        return *reinterpret_cast<PlainLayoutFields*>(reinterpret_cast<char*>(&layout) +
                                                     sizeof(QAbstractTextDocumentLayoutPrivate));
    }
};
