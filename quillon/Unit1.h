// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/Button.h"
#include "frame/controls/Memo.h"
#include "frame/window/Form.h"

// The memo window: an inert button above a text box that fills the rest.
class TForm1 : public TForm {
public:
    TButton* Button1 = nullptr;
    TMemo* Memo1 = nullptr;

    const char* ClassName() const override { return "TForm1"; }
    // Known before the window exists, so that the toolkit can start with what it needs.
    static const FormBinding& ClassBinding();
    const FormBinding& Binding() const override { return ClassBinding(); }
};

extern TForm1* Form1;
