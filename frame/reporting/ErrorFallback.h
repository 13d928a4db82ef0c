// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/process/AllocationFailures.h"
#include "frame/startup/MemoryReserve.h"

#include <QString>
#include <functional>
#include <string>

// The reports of last resort, for when the error box itself fails: a plain box,
// else one line on stderr, from texts prepared at start-up. Running out of
// memory gives back the reserve set aside at start-up first, so that the box
// finds room; the first allocation that fails with the reserve still held gets
// it back too, and is tried again. Nothing here lets an exception out.
class ErrorFallback {
public:
    ErrorFallback(const std::string& caption, MemoryReserve& reserve);
    ~ErrorFallback();
    ErrorFallback(const ErrorFallback&) = delete;
    ErrorFallback& operator=(const ErrorFallback&) = delete;

    // The one in place while the program runs, or null.
    static ErrorFallback* Active();

    // The error box failed with text: a plain box, else a line.
    void Show(const QString& text) noexcept;
    // Memory ran out: the out-of-memory message in the box given, else a plain
    // box, else a line, with the reserve given back meanwhile.
    void ShowOutOfMemory(const std::function<void(const QString&)>& box) noexcept;
    // Memory for pixels was refused: the box given shows text with the reserve given back.
    void ShowWithReserve(const std::function<void(const QString&)>& box, const QString& text) noexcept;

private:
    bool ShowPlainBox(const QString& text) noexcept;
    void OnAllocationFailed();

    MemoryReserve& reserve_;
    QString caption_;
    QString outOfMemory_;
    std::string outOfMemoryLine_;
    AllocationFailureWatch allocationFailures_;
};
