// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

// The toolkit always asks for the user's runtime folder ($XDG_RUNTIME_DIR) as it
// starts. Without the variable it makes a folder of its own in the temporary
// folder and says so on stderr; the programs write nothing and log nothing.
namespace runtime_folder {

// The first of the candidates that the toolkit takes as a runtime folder without
// a word: a folder of the user's own that no one else may enter (mode 0700).
std::optional<QByteArray> FirstPrivate(const std::vector<QByteArray>& candidates);

// Where XDG_RUNTIME_DIR is not set, the folder to set it to: the one the login
// would have made (/run/user/<uid>), else the home folder, else the toolkit's
// own fallback, whichever first exists and is private. Where none is, the
// toolkit is left to make its own.
std::optional<QByteArray> FolderToUse();

} // namespace runtime_folder
