// Builds a program's window (the Unit1.h on the include path: Quillon's or
// Vistrel's) from arbitrary layout text on Qt's offscreen platform: parsing,
// applying, scaling and arranging must end in a built window or in the frame's
// read error, never in a crash, an overflow or another exception.
#include "Unit1.h"
#include "frame/core/Exceptions.h"
#include "frame/platform/Screen.h"

#include <QApplication>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::array kResolutions{96, 72, 120, 144, 192, 480};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The toolkit gets no switches, as in the programs.
    static int argc = 1;
    static char name[] = "layout_window_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the screen's resolution, so that the scaling rule runs as well.
    Screen().PixelsPerInch = kResolutions[data[0] % kResolutions.size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    TForm1 form;
    try {
        LoadForm(form, "TFORM1", text);
    } catch (const EReadError&) {
        return 0;
    }
    // A built window arranges its controls for any client size the user can give it.
    for (const QSize client : {QSize(0, 0), QSize(1, 1), QSize(32767, 32767), QSize(284, 162)})
        form.resize(client);
    return 0;
}
