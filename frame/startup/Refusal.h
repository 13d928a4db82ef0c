// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

// Says in one line on stderr why the program cannot start, at once: the process
// may end right after, without running the clean-up that would flush it.
void PrintStartFailure(const std::string& line);
