// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/resources/BitmapInfoHeader.h"

#include <QtEndian>

// Reads each field at its fixed offset as little-endian, whatever the host's byte order or the
// data's alignment; bytes 20 to 31 are skipped, so coloursUsed comes from offset 32.
BitmapInfoHeader ReadBitmapInfoHeader(std::span<const std::byte, BitmapInfoHeader::StoredSize> bytes)
{
    const std::byte* at = bytes.data();
    return {qFromLittleEndian<std::uint32_t>(at), qFromLittleEndian<std::int32_t>(at + 4),
            qFromLittleEndian<std::int32_t>(at + 8), qFromLittleEndian<std::uint16_t>(at + 12),
            qFromLittleEndian<std::uint16_t>(at + 14), qFromLittleEndian<std::uint32_t>(at + 16),
            qFromLittleEndian<std::uint32_t>(at + 32)};
}
