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

protected:
    const FormBinding& Binding() const override;
};

extern TForm1* Form1;
