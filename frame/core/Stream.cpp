// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/core/Stream.h"

#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"

#include <algorithm>
#include <cstring>

// Implements reading at a position that SetPosition keeps within 0 to Size(): Read delivers what
// is left and moves on, and ReadBuffer turns a short read into an exception.
void TStream::SetPosition(std::int64_t position)
{
    position_ = std::clamp<std::int64_t>(position, 0, Size());
}

void TStream::ReadBuffer(void* buffer, std::int64_t count)
{
    if (count < 0 || Read(buffer, count) != count)
        throw EReadError(std::string(Messages::StreamReadError));
}

std::int64_t TCustomMemoryStream::Read(void* buffer, std::int64_t count)
{
    // With 10 bytes, position 8 and count 5, n is 2; a negative count gives 0.
    const std::int64_t n = std::clamp<std::int64_t>(Size() - position_, 0, std::max<std::int64_t>(count, 0));
    if (n > 0)
        std::memcpy(buffer, bytes_.data() + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
}

std::span<const std::byte> TCustomMemoryStream::Remaining() const
{
    return bytes_.subspan(static_cast<std::size_t>(std::min(position_, Size())));
}
