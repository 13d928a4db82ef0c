// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>

// Address space set aside while there is some, to be given back when memory
// has run out, so that what must still be done then (the out-of-memory box)
// finds room. It is reserved, not used: it costs no memory, only addresses,
// which is what an address-space limit (ulimit -v) counts.
class MemoryReserve {
public:
    explicit MemoryReserve(std::size_t bytes);
    ~MemoryReserve();
    MemoryReserve(const MemoryReserve&) = delete;
    MemoryReserve& operator=(const MemoryReserve&) = delete;

    // Whether so many more bytes of address space could be had now.
    static bool RoomFor(std::size_t bytes) noexcept;

    bool Held() const { return block_ != nullptr; }
    void Release() noexcept;
    // Sets the reserve aside again where it was released and there is room for it.
    void Renew() noexcept;

private:
    std::size_t bytes_;
    void* block_ = nullptr;
};
