// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "TestPaintBox.h"
#include "frame/controls/Button.h"
#include "frame/window/Form.h"

#include <functional>
#include <string>
#include <vector>

// The tests' window class: three buttons and a paint box bound by name, and
// handlers that note each call and then do what the test asks of them.
class TTestForm : public TForm {
public:
    // The class name picks the layout resource, so one class serves several layouts.
    explicit TTestForm(const char* className = "TTestForm") : className_(className) {}
    const char* ClassName() const override { return className_; }
    const FormBinding& Binding() const override;

    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TTestPaintBox* PaintBox1 = nullptr;

    struct Call {
        std::string handler;
        TObject* sender;
    };
    std::vector<Call> Calls;
    // Runs after the call is noted; may throw.
    std::function<void(TObject* sender)> Action;
    // The same for FormCreate, which CreateForm runs before a test can reach the window.
    static inline std::function<void(TTestForm& form)> CreationAction;

    void FormCreate(TObject* sender);
    void Button1Click(TObject* sender);
    void Button2Click(TObject* sender);

private:
    void Note(const char* handler, TObject* sender);

    const char* className_;
};
