// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

// Why the program cannot start: the one line it ends with. Each gate of the
// start answers with one, or with nothing where the start may go on.
struct Refusal {
    std::string line;
};

using Verdict = std::optional<Refusal>;

// Says why on stderr and ends the program at once with exit code 1, running no
// clean-up: nothing half started (the toolkit) may run its own. Where stderr is
// closed or a broken pipe, the line is lost and the exit code still tells.
[[noreturn]] void EndWith(const Refusal& refusal);
