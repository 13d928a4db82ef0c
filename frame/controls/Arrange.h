// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/Control.h"

#include <QSize>
#include <span>

// Places a window's controls for a client area of the given size: first the
// anchors of each control whose anchors are not those of its alignment,
// measured from its recorded reference; then the aligned controls, top, bottom,
// left, right and client in that order, each taking its edge of what is left.
// Controls without alignment keep the place that anchoring gave them. Each
// control's anchor reference must have been recorded first.
void ArrangeControls(std::span<TControl* const> controls, QSize clientSize);
