// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

// A file name as text (UTF-8): its bytes as they are where they are UTF-8, a
// replacement character (U+FFFD) for each byte that is not, and control
// characters (ESC, BEL, ...) left out, so that no name can steer a terminal or
// a caption.
std::string FileNameText(std::string_view bytes);

// The program file's name without its folder, as text: the name of the file
// running, else, where its path is too long for the system to give back, the
// last part of the path it was started by.
std::string ProgramFileName();
