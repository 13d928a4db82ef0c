// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "Unit1.h"

#include "frame/app/Application.h"
#include "frame/app/Program.h"
#include "frame/platform/Screen.h"
#include "vistrel/graphics/JPEGImage.h"

// Starts the program with the main form's binding; the JPEG defaults are set before the form is
// created, since a JPEG picture copies them only when constructed.
int main(int argc, char** argv)
{
    return RunProgram(argc, argv, TForm1::ClassBinding(), [] {
        JPEGDefaults() = TJPEGDefaults::ForScreen(Screen().BitsPerPixel);
        Application->Initialize();
        Application->MainFormOnTaskBar = true;
        Application->CreateForm(Form1);
        Application->Run();
    });
}
