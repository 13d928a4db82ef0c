// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

class FormBinding;

// Chooses, before the toolkit starts, whether it loads an input method: the
// plugin serves typed text only, so a program whose main window has no control
// class that takes typed text starts without it, whatever QT_IM_MODULE says.
void ChooseInputMethod(const FormBinding& mainWindow);
