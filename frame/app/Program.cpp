#include "frame/app/Program.h"

#include "frame/app/Application.h"
#include "frame/app/GuardedQApplication.h"
#include "frame/app/InputMethodChoice.h"
#include "frame/app/SessionEnd.h"
#include "frame/app/ApplicationTitle.h"
#include "frame/core/ErrorText.h"
#include "frame/core/Messages.h"
#include "frame/platform/CaretBlink.h"
#include "frame/platform/ColourDepth.h"
#include "frame/platform/Screen.h"
#include "frame/platform/SessionBus.h"
#include "frame/platform/ToolkitStart.h"
#include "frame/platform/VisualStyle.h"
#include "frame/resources/IconGroup.h"

#include <QApplication>
#include <QFileInfo>
#include <cstring>
#include <dlfcn.h>

namespace {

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
    const ShowRequest request = TakeShowRequest(argc, argv);
    SwitchOffToolkitScaling();
    session_bus::NeverLaunch();

    ChooseInputMethod(mainWindow);
    ToolkitStart display(argv[0]);
    GuardedQApplication qtApplication(display.Argc(), display.Argv());
    Screen().ReadFromSystem();
    const bool paintable = CanPaintOn(Screen());
    display.Started(paintable);
    if (!paintable)
        return 1;
    ApplyVisualStyle();
    // The window shows the icon at most at the system's large-icon size.
    constexpr int largeIconSize = 48;
    QApplication::setWindowIcon(LoadIconGroup(QStringLiteral("MAINICON"), largeIconSize));
    // The window's application id is that of the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("net.vistrel.") + QCoreApplication::applicationName());

    TApplication application(
        ApplicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString()), request);
    const SessionEnd sessionEnd;
    const CaretBlink caretBlink;
    try {
        startup();
    } catch (...) {
        ShowLastChanceBox(DescribeException(std::current_exception()));
        return 1;
    }
    return 0;
}
