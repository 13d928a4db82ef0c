// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/core/Exceptions.h"

// Not inlined, so the return address is the code that raised the exception.
[[gnu::noinline]] Exception::Exception(const std::string& message)
    : std::runtime_error(message),
      address_(__builtin_extract_return_addr(__builtin_return_address(0)))
{
}
