// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

// Makes the embedded 16-colour drawing (a house, a tree and the sun over green
// hills on a light-grey ground) as a device-independent bitmap without file header.
std::vector<std::uint8_t> MakeDrawing(std::ostream& log);
