// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/app/Program.h"

#include "frame/app/Application.h"
#include "frame/app/ApplicationTitle.h"
#include "frame/app/ErrorFallback.h"
#include "frame/app/GuardedQApplication.h"
#include "frame/app/InputMethodChoice.h"
#include "frame/app/SessionEnd.h"
#include "frame/core/ErrorText.h"
#include "frame/core/Messages.h"
#include "frame/platform/CaretBlink.h"
#include "frame/platform/ColourDepth.h"
#include "frame/platform/DescriptorCheck.h"
#include "frame/platform/MemoryReserve.h"
#include "frame/platform/RuntimeFolder.h"
#include "frame/platform/Screen.h"
#include "frame/platform/SessionBus.h"
#include "frame/platform/StartFailure.h"
#include "frame/platform/ToolkitStart.h"
#include "frame/platform/VisualStyle.h"
#include "frame/resources/IconGroup.h"

#include <QApplication>
#include <QFileInfo>
#include <cstring>
#include <memory>
#include <string>
#include <dlfcn.h>

namespace {

// Enough for an error box to be built and shown when nothing else is left: its
// widgets, the Japanese face's file mapped at its first use, the backing store.
constexpr std::size_t ErrorBoxReserve = 32u << 20;
// What the toolkit, which cannot survive a failed allocation of its own, needs
// beyond its start to build and show the window and to decode the photograph:
// with less, it would crash somewhere on the way.
constexpr int WindowRoomMB = 16;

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

// The resolution must be the screen's own: no scaling behind the frame's back.
void SwitchOffToolkitScaling()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
        qunsetenv(name);
}

// The box of last resort: the window could not be built.
void ShowLastChanceBox(const ExceptionReport& error)
{
    Dl_info info{};
    const auto raw = reinterpret_cast<std::uintptr_t>(error.address);
    const std::uintptr_t base =
        dladdr(error.address, &info) && info.dli_fbase ? reinterpret_cast<std::uintptr_t>(info.dli_fbase) : 0;
    const std::string module = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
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

} // namespace

int RunProgram(int argc, char** argv, const FormBinding& mainWindow, void (*startup)())
{
    // Before the toolkit or fontconfig has opened anything.
    if (!descriptor_check::EnoughForTheToolkit())
        return 1;
    // Taken first, so that an address-space limit tells at the start whether there is room for it.
    MemoryReserve memoryReserve(ErrorBoxReserve);
    const ShowRequest request = TakeShowRequest(argc, argv);
    SwitchOffToolkitScaling();
    session_bus::NeverLaunch();
    runtime_folder::UseExistingWhenUnset();

    ChooseInputMethod(mainWindow);
    ToolkitStart display(argv[0]);
    GuardedQApplication qtApplication(display.Argc(), display.Argv());
    Screen().ReadFromSystem();
    const bool paintable = CanPaintOn(Screen());
    display.Started(paintable);
    if (!paintable)
        return 1;
    ApplyVisualStyle();
    // Every size of the group: a desktop asks for 16 to 256 pixels, for title bars, task
    // switchers and docks.
    constexpr int largestIconSize = 256;
    QApplication::setWindowIcon(LoadIconGroup(QStringLiteral("MAINICON"), largestIconSize));
    // The window's application id is that of the installed desktop entry, named after the
    // program file itself: the lower-case command is a link to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("net.vistrel.") +
                                        QFileInfo(QCoreApplication::applicationFilePath()).fileName());

    const std::string title =
        ApplicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString());
    const ErrorFallback errorFallback(title, memoryReserve);
    if (!MemoryReserve::RoomFor(std::size_t(WindowRoomMB) << 20)) {
        PrintStartFailure(Messages::Format(Messages::TooLittleMemory, {WindowRoomMB}));
        return 1;
    }
    std::unique_ptr<TApplication> application;
    // Where the loop cannot be returned to, the clean-up runs where the session's end was noticed.
    const SessionEnd sessionEnd([&application] { application.reset(); });
    application = std::make_unique<TApplication>(title, request);
    const CaretBlink caretBlink;
    int exitCode = 0;
    try {
        startup();
    } catch (...) {
        ShowLastChanceBox(DescribeException(std::current_exception()));
        exitCode = 1;
    }
    // The clean-up, while a signal that ends the session still comes to it.
    application.reset();
    return exitCode;
}
