// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/core/Exceptions.h"

// A fatal libjpeg error; the message carries release 6b's number for it.
FRAME_EXCEPTION(EJPEG, EInvalidGraphic);

[[noreturn]] void RaiseJpegError(int release6bNumber);
