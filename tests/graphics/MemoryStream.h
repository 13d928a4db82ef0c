// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/core/Stream.h"

#include <cstddef>
#include <vector>

// A stream over bytes it owns, for feeding the picture classes data made in a test.
class TMemoryStream : public TCustomMemoryStream {
public:
    explicit TMemoryStream(std::vector<std::byte> bytes)
        : TCustomMemoryStream(std::span<const std::byte>(bytes.data(), bytes.size())), storage_(std::move(bytes))
    {
    }
    TMemoryStream(const TMemoryStream&) = delete;
    TMemoryStream& operator=(const TMemoryStream&) = delete;

private:
    std::vector<std::byte> storage_;
};
