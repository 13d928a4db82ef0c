// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Makes the embedded photograph from the cat photo: a 400 x 300 crop, sharpened
// and then nudged pixel by pixel until its JPEG stream has exactly the size we
// ship (and, as near as the search gets, the same count of stuffed zeros).
std::vector<std::uint8_t> MakePhoto(const std::string& photoPath, std::ostream& log);
