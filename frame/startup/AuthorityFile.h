// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/startup/Refusal.h"

#include <QByteArray>

// The X library reads the authority file to its end before it connects: one
// that never ends (/dev/zero) or never answers (a FIFO) would hold the start for
// ever with nothing said. A real one holds a few entries of some hundred bytes.
inline constexpr int LargestAuthorityFileKB = 1024;

// The file the X library reads: XAUTHORITY where it is set, else ~/.Xauthority.
QByteArray AuthorityFilePath();

// Refuses, on the X11 platform, an authority file that is there but is not a
// regular file of at most LargestAuthorityFileKB; a missing one is no fault
// (the X library then connects without one).
Verdict CheckAuthorityFile();
