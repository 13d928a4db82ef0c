// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

// The application title: the program file's name without folder, cut before its
// first ".", the first character kept and the rest in lower case. A name that
// begins with "." (all extension) gives an empty title.
std::string ApplicationTitle(std::string_view programFileName);
