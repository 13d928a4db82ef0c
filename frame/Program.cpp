#include "Program.h"

#include "Application.h"
#include "ErrorText.h"
#include "Exceptions.h"
#include "Messages.h"
#include "Resources.h"
#include "Screen.h"
#include "SessionEnd.h"
#include "ToolkitStartup.h"
#include "VisualStyle.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <xcb/xcb.h>

namespace {

// Qt's own code must never see an exception; this is the last guard behind ours.
class FrameApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            if (Application)
                Application->HandleException(Application);
            return false;
        }
    }
};

// Removes the frame's show switches from the arguments, like the toolkit's -geometry.
ShowRequest TakeShowRequest(int& argc, char** argv)
{
    ShowRequest request = ShowRequest::Normal;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-iconic") == 0)
            request = ShowRequest::Minimized;
        else if (std::strcmp(argv[i], "-maximized") == 0)
            request = ShowRequest::Maximized;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return request;
}

// A Wayland client cannot place its own window, so the centring rule could not
// hold there: prefer XWayland when it runs, else fall back to native Wayland.
void PreferX11UnderWayland()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland" : "xcb");
}

// The toolkit aborts without a display; say so in one line instead.
bool DisplayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const bool ok = !xcb_connection_has_error(c);
    xcb_disconnect(c);
    if (!ok) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(stderr, "%s\n",
                     Messages::Format(Messages::NoDisplay, {display.isEmpty() ? "DISPLAY is not set"
                                                                               : display.constData()})
                         .c_str());
    }
    return ok;
}

// The resolution must be the screen's own: no scaling behind the frame's back.
void SwitchOffToolkitScaling()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
        qunsetenv(name);
}

// The window shows the icon at most at the large-icon size; bigger images of the
// group serve the desktop's file icon and are not worth decoding at start-up.
QIcon LoadIconGroup(const QString& name)
{
    constexpr int largeIconSize = 48;
    QIcon icon;
    const QDir group(QStringLiteral("%1/%2/%3")
                         .arg(QString::fromUtf8(ResourceRoot().data(), qsizetype(ResourceRoot().size())))
                         .arg(static_cast<int>(ResourceType::GroupIcon))
                         .arg(name));
    for (const QString& file : group.entryList(QDir::Files)) {
        QImageReader reader(group.filePath(file), "png");
        reader.setAutoDetectImageFormat(false);
        if (reader.size().width() <= largeIconSize)
            icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

// The box of last resort: the window could not be built.
void ShowLastChanceBox(const char* className, const std::string& message, const void* address)
{
    Dl_info info{};
    const auto raw = reinterpret_cast<std::uintptr_t>(address);
    const std::uintptr_t base =
        dladdr(address, &info) && info.dli_fbase ? reinterpret_cast<std::uintptr_t>(info.dli_fbase) : 0;
    const std::string module = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    QString text = QString::fromStdString(Messages::Format(Messages::ExceptionAt, {className, module, raw - base}));
    QString detail = QString::fromStdString(message);
    if (!detail.endsWith(u'.'))
        detail += u'.';
    text += u'\n' + detail + u'\n';
    if (Application && Application->ShowErrorBox)
        Application->ShowErrorBox({QString::fromUtf8(Messages::ApplicationErrorCaption.data(),
                                                     qsizetype(Messages::ApplicationErrorCaption.size())),
                                   text, nullptr});
}

} // namespace

int RunProgram(int argc, char** argv, void (*startup)())
{
    const ShowRequest request = TakeShowRequest(argc, argv);
    SwitchOffToolkitScaling();
    PreferX11UnderWayland();
    if (!DisplayAvailable())
        return 1;

    LeaveOutUnusedToolkitParts();
    FrameApplication qtApplication(argc, argv);
    Screen().ReadFromSystem();
    ApplyVisualStyle();
    QApplication::setWindowIcon(LoadIconGroup(QStringLiteral("MAINICON")));
    // The window's application id is that of the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("net.vistrel.") + QCoreApplication::applicationName());

    TApplication application(
        ApplicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString()), request);
    const SessionEnd sessionEnd;
    try {
        startup();
    } catch (const Exception& e) {
        ShowLastChanceBox(e.ClassName(), e.Message(), e.Address());
        return 1;
    } catch (const std::exception& e) {
        ShowLastChanceBox("Exception", e.what(), nullptr);
        return 1;
    }
    return 0;
}
