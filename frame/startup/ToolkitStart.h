// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

// Starts the toolkit on the display the environment names, with the program's
// name as its only argument: the frame reads no command line. Where no display
// can be used the toolkit would abort with a core dump; while this object
// watches the toolkit's start, any such failure ends the program with one
// line on stderr and exit code 1 instead: no display, one that refuses the
// connection (with the server's reason), or a platform that cannot start. So
// does a thread that the toolkit cannot start, for as long as this object
// lives: the toolkit would wait for it for ever. It says so only in a warning,
// whose text tests/frame/startup checks on the toolkit built against.
class ToolkitStart {
public:
    explicit ToolkitStart(char* programName);
    ~ToolkitStart();
    ToolkitStart(const ToolkitStart&) = delete;
    ToolkitStart& operator=(const ToolkitStart&) = delete;

    // What the toolkit's application is constructed with; lives as long as this object.
    int& Argc() { return argc_; }
    char** Argv() { return argv_; }

    // The toolkit is up. Where the program goes on, what the toolkit and the
    // libraries under it said while starting goes out as usual; where it stops,
    // that is dropped.
    void Started(bool goingOn);

private:
    void StopWatching(bool passOn);

    int argc_;
    char* argv_[2];
    bool watching_ = true;
};
