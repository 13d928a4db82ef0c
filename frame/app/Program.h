#pragma once

// Starts the platform, runs the program's start-up code and ends the program:
// exit code 0 after the main window closed, 1 when the start-up code failed or
// there is no display it can draw on. Of the command line it reads only the
// frame's own switches -iconic and -maximized; every other argument is ignored.
int RunProgram(int argc, char** argv, void (*startup)());
