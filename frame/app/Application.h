// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/core/Object.h"
#include "frame/process/ExceptionSink.h"
#include "frame/reporting/ErrorBox.h"
#include "frame/window/Form.h"
#include "frame/window/LayoutLoader.h"
#include "frame/window/WindowPlacement.h"

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

// The program's application object: builds the main window, shows it, runs the
// event loop, reports escaped exceptions and ends the program when the window closes.
class TApplication : public TObject {
public:
    TApplication(std::string title, ShowRequest showRequest);
    ~TApplication() override;
    const char* ClassName() const override { return "TApplication"; }

    void Initialize() {}
    // Set by the start-up code as the class library's programs do; the main window
    // is always unowned with a taskbar button of its own, so nothing reads it.
    bool MainFormOnTaskBar = false;

    // Creates the window, fills the reference first, builds it and runs its
    // creation handler; on failure resets the reference and lets the error go on.
    template <class F>
    void CreateForm(F*& reference);

    // Shows the main window and runs the event loop until Terminate.
    void Run();
    void Terminate();

    // Reports the exception of any type (the one being handled, by default)
    // that escaped Sender.
    void HandleException(TObject* sender, std::exception_ptr error = std::current_exception());
    void ShowException(std::exception_ptr error);

    const std::string& Title() const { return title_; }
    TForm* MainForm() const { return mainForm_; }

    // Shows an error box; tests replace it to see what would be shown.
    std::function<void(const ErrorBoxContent&)> ShowErrorBox;

private:
    void AdoptForm(std::unique_ptr<TForm> form);

    // What escapes a delivery comes to HandleException while the application lives.
    ExceptionSinkRegistration exceptionSink_;
    std::string title_;
    ShowRequest showRequest_;
    bool terminated_ = false;
    TForm* mainForm_ = nullptr;
    std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* Application;

template <class F>
void TApplication::CreateForm(F*& reference)
{
    auto form = std::make_unique<F>();
    reference = form.get();
    try {
        LoadForm(*form);
    } catch (...) {
        reference = nullptr;
        throw;
    }
    form->RunCreationHandler();
    AdoptForm(std::move(form));
}
