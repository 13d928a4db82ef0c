#pragma once

#include "ErrorBox.h"
#include "Form.h"
#include "Object.h"
#include "WindowPlacement.h"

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
    bool MainFormOnTaskBar = false;

    // Creates the window, fills the reference first, builds it and runs its
    // creation handler; on failure resets the reference and lets the error go on.
    template <class F>
    void CreateForm(F*& reference);

    // Shows the main window and runs the event loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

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
        form->Build();
    } catch (...) {
        reference = nullptr;
        throw;
    }
    form->RunCreationHandler();
    AdoptForm(std::move(form));
}
