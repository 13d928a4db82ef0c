// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A sequence of bytes with a read position.
class TStream {
public:
    virtual ~TStream() = default;

    virtual std::int64_t Size() const = 0;
    std::int64_t Position() const { return position_; }
    void SetPosition(std::int64_t position);

    // Reads up to count bytes at Position and moves Position past them.
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    // Reads exactly count bytes or raises EReadError.
    void ReadBuffer(void* buffer, std::int64_t count);

protected:
    std::int64_t position_ = 0;
};

// A read-only stream over bytes that somebody else keeps alive.
class TCustomMemoryStream : public TStream {
public:
    explicit TCustomMemoryStream(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
    std::int64_t Read(void* buffer, std::int64_t count) override;
    // The bytes still to be read.
    std::span<const std::byte> Remaining() const;

private:
    std::span<const std::byte> bytes_;
};
