// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/app/Program.h"

#include "frame/app/Application.h"
#include "frame/app/ApplicationTitle.h"
#include "frame/app/GuardedQApplication.h"
#include "frame/core/ErrorText.h"
#include "frame/core/Messages.h"
#include "frame/platform/CaretBlink.h"
#include "frame/platform/ProgramFileName.h"
#include "frame/platform/Screen.h"
#include "frame/platform/VisualStyle.h"
#include "frame/process/ProcessHooks.h"
#include "frame/reporting/ErrorFallback.h"
#include "frame/resources/IconGroup.h"
#include "frame/session/SessionEnd.h"
#include "frame/startup/AddressSpaceCheck.h"
#include "frame/startup/AuthorityFile.h"
#include "frame/startup/ColourDepth.h"
#include "frame/startup/DescriptorCheck.h"
#include "frame/startup/Environment.h"
#include "frame/startup/MemoryReserve.h"
#include "frame/startup/ProcessSetup.h"
#include "frame/startup/Refusal.h"
#include "frame/startup/ThreadProbe.h"
#include "frame/startup/ToolkitStart.h"
#include "frame/window/FormBinding.h"

#include <QApplication>
#include <cstring>
#include <memory>
#include <string>
#include <dlfcn.h>

namespace {

// Enough for an error box to be built and shown when nothing else is left: its
// widgets, the Japanese face's file mapped at its first use, the backing store.
constexpr std::size_t ErrorBoxReserve = 32u << 20;

// The frame's show switches are the one thing read from the command line;
// every other argument is ignored.
ShowRequest TakeShowRequest(int argc, char** argv)
{
    ShowRequest request = ShowRequest::Normal;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-iconic") == 0)
            request = ShowRequest::Minimized;
        else if (std::strcmp(argv[i], "-maximized") == 0)
            request = ShowRequest::Maximized;
    }
    return request;
}

// The box of last resort: the window could not be built.
void ShowLastChanceBox(const ExceptionReport& error)
{
    Dl_info info{};
    const auto raw = reinterpret_cast<std::uintptr_t>(error.address);
    const std::uintptr_t base =
        dladdr(error.address, &info) && info.dli_fbase ? reinterpret_cast<std::uintptr_t>(info.dli_fbase) : 0;
    const std::string module = ProgramFileName();
    QString text =
        QString::fromStdString(Messages::Format(Messages::ExceptionAt, {error.className, module, raw - base}));
    QString detail = QString::fromStdString(error.message);
    if (!detail.endsWith(u'.'))
        detail += u'.';
    text += u'\n' + detail + u'\n';
    if (Application && Application->ShowErrorBox)
        Application->ShowErrorBox({QString::fromUtf8(Messages::ApplicationErrorCaption.data(),
                                                     qsizetype(Messages::ApplicationErrorCaption.size())),
                                   text, nullptr});
}

void EndWithAny(const Verdict& verdict)
{
    if (verdict)
        EndWith(*verdict);
}

// Before the toolkit: the process set up first, since anything after may open a
// descriptor or write; then the gates, each refusing in one line what the toolkit
// would meet with a crash, an abort or a wait for ever, judged on the process as
// the starter left it; then the environment the toolkit reads as it starts.
ShowRequest BeforeTheToolkit(int argc, char** argv, const FormBinding& mainWindow)
{
    SetUpTheProcess();
    // Before the toolkit or fontconfig has opened anything.
    EndWithAny(CheckDescriptors());
    // Decided now, from the limit: once the toolkit runs, a failed allocation is a crash.
    EndWithAny(CheckAddressSpace(ErrorBoxReserve));
    EndWithAny(CheckThreads());
    PrepareEnvironment(mainWindow.Classes().AnyTakesTypedText());
    // Once the environment has chosen the platform; the X library reads the file as it connects.
    EndWithAny(CheckAuthorityFile());
    return TakeShowRequest(argc, argv);
}

// The toolkit is up: judged on the screen it found, then given the frame's look.
void AfterTheToolkitStarted(ToolkitStart& display)
{
    Screen().ReadFromSystem();
    const Verdict shallow = CheckColourDepth(Screen().BitsPerPixel);
    display.Started(!shallow);
    EndWithAny(shallow);
    ApplyVisualStyle();
    // Every size of the group: a desktop asks for 16 to 256 pixels, for title bars, task
    // switchers and docks.
    constexpr int largestIconSize = 256;
    QApplication::setWindowIcon(LoadIconGroup(QStringLiteral("MAINICON"), largestIconSize));
    // The window's application id is that of the installed desktop entry, named after the
    // program file itself: the lower-case command is a link to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("net.vistrel.") + QString::fromStdString(ProgramFileName()));
}

// The loop: the program's start-up code builds the window and runs it; a window
// that cannot be built ends in the box of last resort.
int RunTheStartupCode(void (*startup)(), EndingSignals& endingSignals)
{
    try {
        startup();
    } catch (...) {
        // A signal while the box is open ends a program that has failed.
        endingSignals.SetExitCode(1);
        ShowLastChanceBox(DescribeException(std::current_exception()));
        return 1;
    }
    return 0;
}

} // namespace

int RunProgram(int argc, char** argv, const FormBinding& mainWindow, void (*startup)())
{
    // First: nothing that takes time may run while SIGTERM would still kill the program.
    ProcessHooks hooks;
    const ShowRequest request = BeforeTheToolkit(argc, argv, mainWindow);
    // Counted in by the address-space check; held from here to the end.
    MemoryReserve memoryReserve(ErrorBoxReserve);

    // The toolkit, watched while it starts.
    ToolkitStart display(argv[0]);
    GuardedQApplication qtApplication(display.Argc(), display.Argv());
    AfterTheToolkitStarted(display);

    // The window: the reports of last resort first, then the session's end, then
    // the application object, each there for what follows.
    const std::string title = ApplicationTitle(ProgramFileName());
    const ErrorFallback errorFallback(title, memoryReserve);
    std::unique_ptr<TApplication> application;
    const SessionEnd sessionEnd(hooks.Signals(), [] {
        if (Application)
            Application->Terminate();
    });
    application = std::make_unique<TApplication>(title, request);
    const CaretBlink caretBlink;

    const int exitCode = RunTheStartupCode(startup, hooks.Signals());
    // The clean-up, while a signal that ends the session still comes to it.
    application.reset();
    return exitCode;
}
