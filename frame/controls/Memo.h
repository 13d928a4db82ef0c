// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/Strings.h"
#include "frame/controls/WidgetControl.h"

#include <QPlainTextEdit>

// A multi-line text box: word-wrapped, no scroll bars, Tab left to focus navigation, selection shown only with the focus.
class TMemo : public TWidgetControl<QPlainTextEdit> {
public:
    explicit TMemo(QWidget* parent);
    static constexpr const char* StaticClassName = "TMemo";
    const char* ClassName() const override { return StaticClassName; }
    static constexpr bool TakesTypedText = true;
    static const PropertySet& Properties();

    TStrings& Lines() { return lines_; }
    void SetColor(TColor color) override;

protected:
    void changeEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // In MemoPaste.cpp.
    void insertFromMimeData(const QMimeData* source) override;

private:
    void HideSelectionWithoutFocus();

    TStrings lines_;
};
