// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

class FormBinding;

// Starts the platform, runs the program's start-up code and ends the program:
// exit code 0 after the main window closed, 1 when the start-up code failed or
// the start was refused in one line on stderr (no display it can draw on, too
// few descriptors, too little address space, no thread, a bad authority file). Of the command line it reads only the
// frame's own switches -iconic and -maximized; every other argument is ignored.
// MainWindow is the binding of the window class that the start-up code creates.
int RunProgram(int argc, char** argv, const FormBinding& mainWindow, void (*startup)());
