// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/core/Exceptions.h"

// A fatal libjpeg error; the message carries the library's message code.
FRAME_EXCEPTION(EJPEG, EInvalidGraphic);

[[noreturn]] void RaiseJpegError(int messageCode);
