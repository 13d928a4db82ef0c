// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// The road of an exception that escapes a handler, from the throw to the error
// box, for any caption and message: the application builds a window of the
// target's own from its layout resource (ErrorForm.layout) as a program's start-up
// does, and its creation handler or its button raises what the input names; the
// frame catches it at the delivery, and the application's box is built, shown off
// the screen so that it fits itself to its text, and closed. Nothing may crash,
// overflow or let an exception out, and every exception but the silent one and
// running out of memory (left to the reports of last resort, not built here) gives
// one box, which belongs to the window once the window shows.
#include "OffscreenToolkit.h"
#include "frame/app/Application.h"
#include "frame/controls/Button.h"
#include "frame/core/Exceptions.h"
#include "frame/platform/Screen.h"
#include "frame/reporting/ErrorBox.h"
#include "frame/window/Form.h"
#include "frame/window/WindowPlacement.h"

#include <QCoreApplication>
#include <QImage>
#include <QMessageBox>

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr std::array kResolutions{96, 72, 120, 144, 192, 480};

// What a handler of the window raises: the class library's exceptions, the
// silent one, running out of memory, and exceptions of other types.
enum class Raised { ResNotFound, ReadError, InvalidGraphic, OutOfResources, OSError, Abort, OutOfMemory,
                    StandardError, Integer, Count };

// What the current input asks of the window's handlers.
struct Raising {
    Raised kind = Raised::ResNotFound;
    bool atCreation = false;
    std::string message;
};
Raising raising;

[[noreturn]] void Raise()
{
    const std::string& message = raising.message;
    switch (raising.kind) {
    case Raised::ResNotFound: throw EResNotFound(message);
    case Raised::ReadError: throw EReadError(message);
    case Raised::InvalidGraphic: throw EInvalidGraphic(message);
    case Raised::OutOfResources: throw EOutOfResources(message);
    case Raised::OSError: throw EOSError(message);
    case Raised::Abort: throw EAbort(message);
    case Raised::OutOfMemory: throw std::bad_alloc();
    case Raised::StandardError: throw std::runtime_error(message);
    case Raised::Integer:
    case Raised::Count: break;
    }
    throw int(message.size());
}

// A window with one button; its creation handler or its button raises.
class TErrorForm : public TForm {
public:
    TButton* Button1 = nullptr;

    void FormCreate(TObject*)
    {
        if (raising.atCreation)
            Raise();
    }
    void Button1Click(TObject*) { Raise(); }

    const char* ClassName() const override { return "TErrorForm"; }
    const FormBinding& Binding() const override
    {
        static const TFormBinding<TErrorForm> binding(
            {ClassOf<TButton>()}, {Field("Button1", &TErrorForm::Button1)},
            {Handler("FormCreate", &TErrorForm::FormCreate), Handler("Button1Click", &TErrorForm::Button1Click)});
        return binding;
    }
};

bool BoxExpected()
{
    return raising.kind != Raised::Abort && raising.kind != Raised::OutOfMemory;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartOffscreenToolkit();
    return 0;
}

// Input: a byte for the screen's resolution, a byte for what is raised and
// where, then the program's title, a zero byte, and the exception's message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    Screen().PixelsPerInch = kResolutions[data[0] % kResolutions.size()];
    raising.kind = static_cast<Raised>(data[1] / 2 % static_cast<int>(Raised::Count));
    raising.atCreation = data[1] & 1;
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t split = rest.find('\0');
    raising.message = split == std::string_view::npos ? std::string() : std::string(rest.substr(split + 1));

    TApplication application(std::string(rest.substr(0, split)), ShowRequest::Normal);
    int boxes = 0;
    const QWidget* owner = nullptr;
    application.ShowErrorBox = [&](const ErrorBoxContent& content) {
        const auto box = MakeErrorBox(content);
        box->setAttribute(Qt::WA_DontShowOnScreen);
        box->show();
        QCoreApplication::processEvents();
        QImage picture(box->size().boundedTo(QSize(400, 300)), QImage::Format_RGB32);
        box->render(&picture);
        box->accept();
        ++boxes;
        owner = content.owner;
    };
    TErrorForm* form = nullptr;
    application.CreateForm(form);
    if (raising.atCreation) {
        if (boxes != int(BoxExpected()) || owner)
            __builtin_trap();
        return 0;
    }
    form->setAttribute(Qt::WA_DontShowOnScreen);
    ShowMainWindow(*form, ShowRequest::Normal);
    form->Button1->click();
    if (boxes != int(BoxExpected()) || (boxes && owner != form))
        __builtin_trap();
    return 0;
}
