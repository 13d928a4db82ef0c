// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "Unit1.h"

// Holds the window pointer, null until CreateForm fills it, and the one binding shared by every
// TForm1.
TForm1* Form1 = nullptr;

const FormBinding& TForm1::ClassBinding()
{
    static const TFormBinding<TForm1> binding(
        {ClassOf<TButton>(), ClassOf<TMemo>()},
        {Field("Button1", &TForm1::Button1), Field("Memo1", &TForm1::Memo1)},
        {});
    return binding;
}
