// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "TestForm.h"

// Ties the names in a layout to the test window's fields and handlers, and records handler calls.
// The click handlers go through Note, which appends to Calls before running Action, so the entry
// survives an exception. FormCreate does the same with CreationAction.
const FormBinding& TTestForm::Binding() const
{
    // Built on the first call and shared by all instances, since member pointers belong to no
    // single window.
    static const TFormBinding<TTestForm> binding(
        {ClassOf<TButton>(), ClassOf<TTestPaintBox>()},
        {Field("Button1", &TTestForm::Button1), Field("Button2", &TTestForm::Button2),
         Field("Button3", &TTestForm::Button3), Field("PaintBox1", &TTestForm::PaintBox1)},
        {Handler("FormCreate", &TTestForm::FormCreate), Handler("Button1Click", &TTestForm::Button1Click),
         Handler("Button2Click", &TTestForm::Button2Click)});
    return binding;
}

void TTestForm::Note(const char* handler, TObject* sender)
{
    Calls.push_back({handler, sender});
    if (Action)
        Action(sender);
}

void TTestForm::FormCreate(TObject* sender)
{
    Calls.push_back({"FormCreate", sender});
    if (CreationAction)
        CreationAction(*this);
}

void TTestForm::Button1Click(TObject* sender) { Note("Button1Click", sender); }
void TTestForm::Button2Click(TObject* sender) { Note("Button2Click", sender); }
