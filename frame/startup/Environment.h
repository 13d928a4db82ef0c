// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

// Every change the frame makes to its environment variables, in order, each for
// its reason (Environment.cpp); made once, before the toolkit starts, which
// reads them as it starts. WindowTakesTypedText says whether the main window
// has a control that takes typed text, the input method's only use.
void PrepareEnvironment(bool windowTakesTypedText);
