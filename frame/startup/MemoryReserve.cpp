// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/MemoryReserve.h"

#include <sys/mman.h>

MemoryReserve::MemoryReserve(std::size_t bytes) : bytes_(bytes)
{
    Renew();
}

MemoryReserve::~MemoryReserve()
{
    Release();
}

bool MemoryReserve::RoomFor(std::size_t bytes) noexcept
{
    MemoryReserve probe(bytes);
    return probe.Held();
}

void MemoryReserve::Release() noexcept
{
    if (block_)
        munmap(block_, bytes_);
    block_ = nullptr;
}

void MemoryReserve::Renew() noexcept
{
    if (block_)
        return;
    // Inaccessible pages are never committed, so strict overcommit does not count them either.
    void* block = mmap(nullptr, bytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    block_ = block == MAP_FAILED ? nullptr : block;
}
