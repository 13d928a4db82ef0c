// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/reporting/ErrorFallback.h"

#include "frame/core/ErrorText.h"
#include "frame/core/Messages.h"
#include "frame/platform/Screen.h"

#include <QMessageBox>
#include <QPoint>
#include <cstdio>
#include <new>

namespace {

// Reports failures in falling steps: the caller's box, a plain message box, then a line on stderr.
// ShowWithReserve passes a bad_alloc to ShowOutOfMemory and anything else to Show, and both go on
// to ShowPlainBox. The constructor builds the texts early, so the last line needs no new string.
// This pointer holds the latest instance constructed, until that one is destroyed.
ErrorFallback* active = nullptr;

} // namespace

ErrorFallback::ErrorFallback(const std::string& caption, MemoryReserve& reserve)
    : reserve_(reserve),
      caption_(QString::fromStdString(caption)),
      outOfMemory_(WithClosingPeriod(QString::fromUtf8(Messages::OutOfMemory.data(),
                                                       qsizetype(Messages::OutOfMemory.size())))),
      outOfMemoryLine_(caption + ": " + outOfMemory_.toStdString()),
      allocationFailures_([this] { OnAllocationFailed(); })
{
    active = this;
}

ErrorFallback::~ErrorFallback()
{
    if (active == this)
        active = nullptr;
}

void ErrorFallback::OnAllocationFailed()
{
    // Returning lets the failed allocation be tried again, so with no reserve left to release this
    // must throw, or the retries could go on without end.
    if (!reserve_.Held())
        throw std::bad_alloc();
    reserve_.Release();
}

ErrorFallback* ErrorFallback::Active()
{
    return active;
}

bool ErrorFallback::ShowPlainBox(const QString& text) noexcept
{
    try {
        QMessageBox box(QMessageBox::Critical, caption_, text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        // On the primary monitor, as every box without an owner: the toolkit would take
        // the one under the pointer.
        box.adjustSize();
        // The size must be settled first: on a 1920 by 1080 monitor at the origin, a 400 by 200
        // box lands at (759, 439).
        box.move(Screen().PrimaryScreen.center() - QPoint(box.width() / 2, box.height() / 2));
        box.exec();
        return true;
    } catch (...) {
        return false;
    }
}

void ErrorFallback::Show(const QString& text) noexcept
{
    if (ShowPlainBox(text))
        return;
    try {
        // These conversions allocate and may throw; the line prepared at start-up then goes out,
        // without text.
        std::fprintf(stderr, "%s: %s\n", caption_.toStdString().c_str(), text.toStdString().c_str());
    } catch (...) {
        std::fprintf(stderr, "%s\n", outOfMemoryLine_.c_str());
    }
}

void ErrorFallback::ShowOutOfMemory(const std::function<void(const QString&)>& box) noexcept
{
    reserve_.Release();
    try {
        box(outOfMemory_);
    } catch (...) {
        if (!ShowPlainBox(outOfMemory_))
            std::fprintf(stderr, "%s\n", outOfMemoryLine_.c_str());
    }
    reserve_.Renew();
}

void ErrorFallback::ShowWithReserve(const std::function<void(const QString&)>& box, const QString& text) noexcept
{
    reserve_.Release();
    try {
        box(text);
    } catch (const std::bad_alloc&) {
        // This releases and renews the reserve itself, so the Renew below follows another one.
        ShowOutOfMemory(box);
    } catch (...) {
        Show(text);
    }
    reserve_.Renew();
}
