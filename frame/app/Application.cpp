// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/app/Application.h"

#include "frame/core/ErrorText.h"
#include "frame/core/Exceptions.h"
#include "frame/reporting/ErrorFallback.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <new>

TApplication* Application = nullptr;

namespace {

void ShowSystemErrorBox(const ErrorBoxContent& content)
{
    MakeErrorBox(content)->exec();
}

} // namespace

TApplication::TApplication(std::string title, ShowRequest showRequest)
    : ShowErrorBox(ShowSystemErrorBox),
      exceptionSink_([this](TObject* sender, std::exception_ptr error) { HandleException(sender, error); }),
      title_(std::move(title)), showRequest_(showRequest)
{
    Application = this;
}

TApplication::~TApplication()
{
    // The main window disappears only now, after the loop has ended; windows go
    // last created first, each hiding itself first.
    while (!forms_.empty())
        forms_.pop_back();
    if (Application == this)
        Application = nullptr;
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form)
{
    if (!mainForm_) {
        mainForm_ = form.get();
        mainForm_->SetCloseAction([this] { Terminate(); });
    }
    forms_.push_back(std::move(form));
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    ShowMainWindow(*mainForm_, showRequest_);
    if (!terminated_)
        QApplication::exec();
}

void TApplication::Terminate()
{
    // Queued, so that the messages already waiting are handled first; quit()
    // would ask the windows to close again.
    QMetaObject::invokeMethod(qApp, [this] {
        terminated_ = true;
        QCoreApplication::exit(0);
    }, Qt::QueuedConnection);
}

void TApplication::HandleException(TObject*, std::exception_ptr error)
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        // Silent by design.
    } catch (...) {
        ShowException(std::current_exception());
    }
}

void TApplication::ShowException(std::exception_ptr error)
{
    // The box belongs to the active window; while none is, to the main window
    // where it shows, standing in for the original's hidden application window.
    QWidget* owner = QApplication::activeWindow();
    if (!owner && mainForm_ && mainForm_->isVisible())
        owner = mainForm_;
    const auto showBox = [this, owner](const QString& text) {
        ShowErrorBox({QString::fromStdString(title_), text, owner});
    };
    // No road through the report may end the program: what fails here falls back
    // to a simpler report, and the loop goes on.
    ErrorFallback* fallback = ErrorFallback::Active();
    if (IsOutOfMemory(error)) {
        if (fallback)
            fallback->ShowOutOfMemory(showBox);
        return;
    }
    QString text;
    try {
        text = WithClosingPeriod(QString::fromStdString(DescribeException(error).message));
        // Refused memory for pixels leaves little for the box.
        if (fallback && IsOutOfResources(error))
            fallback->ShowWithReserve(showBox, text);
        else
            showBox(text);
    } catch (const std::bad_alloc&) {
        if (fallback)
            fallback->ShowOutOfMemory(showBox);
    } catch (...) {
        if (fallback)
            fallback->Show(text);
    }
}
