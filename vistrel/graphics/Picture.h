// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "Graphic.h"

#include <functional>
#include <memory>

// Holds at most one picture, always its own copy of what it was handed.
class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    TGraphic* Graphic() const { return graphic_.get(); }
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // Keeps a new picture of the source's class with its content, or none for
    // null, and releases the one held before. The source stays its caller's.
    void Assign(const TGraphic* source);

    // Called when the held picture is replaced or reports a change.
    std::function<void()> OnChange;

private:
    void Changed();

    std::unique_ptr<TGraphic> graphic_;
};
