// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/Refusal.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

void EndWith(const Refusal& refusal)
{
    // Straight to the descriptor: stdio's buffers are not flushed by _Exit.
    const std::string text = refusal.line + '\n';
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    std::_Exit(1);
}
