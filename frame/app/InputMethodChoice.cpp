// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/app/InputMethodChoice.h"

#include "frame/window/FormBinding.h"

#include <QtGlobal>

void ChooseInputMethod(const FormBinding& mainWindow)
{
    // The plugin is one more library to load, and some (ibus, fcitx) connect to
    // their daemon at once; a window without text has nothing for them to compose into.
    if (!mainWindow.Classes().AnyTakesTypedText())
        qputenv("QT_IM_MODULE", "none");
}
