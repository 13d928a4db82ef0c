// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "PictureFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

// Loads a whole picture into memory and builds integers from single bytes, so the result does not
// depend on the machine's byte order.
PictureFile::PictureFile(const std::string& name)
{
    const std::string path = std::string(PICTURES_DIR) + "/" + name;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Goes from the last byte to the first: 28 00 gives 0x0028. Reading past the end throws from At().
std::uint32_t PictureFile::LittleEndian(std::size_t offset, int width) const
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | At(offset + i);
    return value;
}

std::uint32_t PictureFile::BigEndian(std::size_t offset, int width) const
{
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value = value << 8 | At(offset + i);
    return value;
}
