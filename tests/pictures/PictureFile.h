// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The bytes of a committed picture, with readers for its multi-byte fields.
class PictureFile {
public:
    explicit PictureFile(const std::string& name);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }
    std::uint8_t At(std::size_t offset) const { return bytes_.at(offset); }
    std::uint32_t LittleEndian(std::size_t offset, int width) const;
    std::uint32_t BigEndian(std::size_t offset, int width) const;

private:
    std::vector<std::uint8_t> bytes_;
};
