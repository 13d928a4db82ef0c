// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "PressWindow.h"

#include "frame/platform/Screen.h"
#include "frame/platform/VisualStyle.h"
#include "frame/window/WindowPlacement.h"
#include "vistrel/Unit1.h"
#include "vistrel/graphics/JPEGImage.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTest>
#include <stdexcept>

void PreferOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

PressWindow::PressWindow() : application_("press", ShowRequest::Normal)
{
    // As the program starts: the screen read and the control style set before the window exists.
    Screen().ReadFromSystem();
    ApplyVisualStyle();
    Application->CreateForm(Form1);
    ShowMainWindow(*Form1, ShowRequest::Normal);
    if (!QTest::qWaitForWindowExposed(Form1))
        throw std::runtime_error("the window was never shown");
}

bool PressWindow::Press()
{
    Form1->Button1->click();
    // Only a paint decodes the picture, so its state tells whether the paint ran on a new one.
    const auto* jpeg = dynamic_cast<const TJPEGImage*>(Form1->Image1->Picture().Graphic());
    const bool fresh = jpeg && jpeg->State() == TJPEGState::Loaded;
    Form1->Image1->repaint();
    // What the press left queued is handled as the event loop would.
    QCoreApplication::processEvents();
    return fresh && jpeg->State() == TJPEGState::Decoded;
}

QImage PressWindow::PaintedArea() const
{
    return Form1->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
