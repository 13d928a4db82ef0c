// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "Picture.h"

void TPicture::Assign(const TGraphic* source)
{
    // Cloned before the old graphic is released, so the source may be the held one itself.
    std::unique_ptr<TGraphic> copy = source ? source->Clone() : nullptr;
    if (copy)
        copy->OnChange = [this] { Changed(); };
    graphic_ = std::move(copy);
    Changed();
}

void TPicture::Changed()
{
    // Calling an empty std::function would throw.
    if (OnChange)
        OnChange();
}
