// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/Button.h"
#include "frame/window/Form.h"
#include "vistrel/graphics/Image.h"

// The picture window: a button that shows the photograph in place of the drawing.
class TForm1 : public TForm {
public:
    TButton* Button1 = nullptr;
    TImage* Image1 = nullptr;

    void FormCreate(TObject* Sender);
    void Button1Click(TObject* Sender);

    const char* ClassName() const override { return "TForm1"; }
    // Known before the window exists, so that the toolkit can start with what it needs.
    static const FormBinding& ClassBinding();
    const FormBinding& Binding() const override { return ClassBinding(); }
};

extern TForm1* Form1;
