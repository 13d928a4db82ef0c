// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

// The lines that end a start that cannot go on: the frame's own, in English, for
// the user at the terminal (the class library's texts are in frame/core/Messages.h).
// Each is filled in with Messages::Format.
namespace StartupMessages {

// Before the toolkit starts.
inline constexpr std::string_view TooFewDescriptors =
    "too few file descriptors: %d of %d are free, at least %d free are needed (ulimit -n)";
inline constexpr std::string_view TooLittleAddressSpace =
    "too little address space: the limit is %s kB, starting the window needs %s kB (ulimit -v)";
inline constexpr std::string_view NoThreads = "the toolkit cannot start its threads (%s)";
inline constexpr std::string_view BadAuthorityFile =
    "the X authority file %s is not a regular file of at most %d kB (XAUTHORITY)";

// While the toolkit starts.
inline constexpr std::string_view NoDisplay = "cannot open a display (%s): set DISPLAY to a running X server";
inline constexpr std::string_view DisplayRefused = "the X server of display %s refused the connection: %s";
inline constexpr std::string_view NoPlatform = "cannot start the display platform \"%s\": %s";
inline constexpr std::string_view ShallowDisplay =
    "cannot draw on this display: it has %d bits per pixel, at least %d are needed";

} // namespace StartupMessages
