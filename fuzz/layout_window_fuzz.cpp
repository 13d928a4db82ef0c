// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Builds a program's window (the Unit1.h on the include path: Quillon's or
// Vistrel's) from arbitrary layout text on Qt's offscreen platform and uses it
// as a user would: the creation handler, the first showing, resizes to several
// client sizes, paints, a press of the button. Each must end in a working window,
// the frame's read error or an error box, never in a crash, an overflow or
// another exception.
#include "OffscreenToolkit.h"
#include "Unit1.h"
#include "frame/app/Application.h"
#include "frame/core/Exceptions.h"
#include "frame/platform/Screen.h"
#include "frame/reporting/ErrorBox.h"
#include "frame/window/LayoutLoader.h"
#include "frame/window/WindowPlacement.h"

#include <QCoreApplication>
#include <QImage>
#include <QMessageBox>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::array kResolutions{96, 72, 120, 144, 192, 480};
constexpr std::array kShowRequests{ShowRequest::Normal, ShowRequest::Maximized, ShowRequest::Minimized};
// The offscreen platform keeps a backing store of the whole window, 4 bytes a
// pixel: at 32767 x 32767, the largest X11 window, that is 4 GB, past the
// target's own memory limit (fuzz/common.sh). Every window this target shows
// stays within this many pixels, 64 MB of backing store.
constexpr qint64 kLargestArea = qint64(32767) * 512;
// Sizes a user can give the client area, from nothing to the widest and the
// tallest X11 window, each as large as the target shows.
constexpr std::array kClientSizes{QSize(284, 162), QSize(0, 0), QSize(1, 1), QSize(32767, 512),
                                  QSize(512, 32767), QSize(4000, 4000), QSize(640, 480)};
static_assert(std::all_of(kClientSizes.begin(), kClientSizes.end(),
                          [](QSize s) { return qint64(s.width()) * s.height() <= kLargestArea; }));
// What one paint covers: a corner of the client area, so that a huge window
// costs no more than a small one.
constexpr QSize kPaintedArea(200, 150);

// Paints the top-left and the bottom-right corner of the window as exposures
// would, side by side on a device twice the painted area wide.
void PaintCorners(QWidget& window, QImage& device)
{
    const QRect client = window.rect();
    const QPoint far = client.bottomRight() - QPoint(kPaintedArea.width(), kPaintedArea.height()) + QPoint(1, 1);
    int at = 0;
    for (const QPoint corner : {client.topLeft(), far}) {
        const QRect exposed = QRect(corner, kPaintedArea) & client;
        if (!exposed.isEmpty())
            window.render(&device, QPoint(at, 0), QRegion(exposed));
        at += kPaintedArea.width();
    }
    // A paint that failed reports once the paint has ended.
    QCoreApplication::processEvents();
}

// A stored size beyond the target's limit keeps its width and loses height.
QSize WithinLargestArea(QSize size)
{
    if (qint64(size.width()) * size.height() <= kLargestArea)
        return size;
    return {size.width(), int(kLargestArea / size.width())};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartOffscreenToolkit();
    // What escapes a handler or a paint goes into an error box, built but never shown.
    static TApplication frameApplication("layout_window_fuzz", ShowRequest::Normal);
    frameApplication.ShowErrorBox = [](const ErrorBoxContent& content) { MakeErrorBox(content); };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the screen's resolution, so that the scaling rule runs
    // as well, and how the program was asked to show its window.
    Screen().PixelsPerInch = kResolutions[data[0] % kResolutions.size()];
    const ShowRequest request = kShowRequests[data[0] / kResolutions.size() % kShowRequests.size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    TForm1 form;
    // Shown without a window on the screen: it gets the events of a shown
    // window (the resizes among them) but paints only where asked below.
    form.setAttribute(Qt::WA_DontShowOnScreen);
    try {
        LoadForm(form, "TFORM1", text);
    } catch (const EReadError&) {
        return 0;
    }
    form.resize(WithinLargestArea(form.size()));
    form.RunCreationHandler();
    ShowMainWindow(form, request);
    QImage device(kPaintedArea.width() * 2, kPaintedArea.height(), QImage::Format_RGB32);
    PaintCorners(form, device);
    for (const QSize client : kClientSizes) {
        form.resize(client);
        PaintCorners(form, device);
    }
    if (form.Button1) {
        form.Button1->click();
        PaintCorners(form, device);
    }
    return 0;
}
