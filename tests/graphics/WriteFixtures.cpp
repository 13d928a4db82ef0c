// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Writes the test resources: a small 16-colour bitmap and a small JPEG stream.
#include "Fixtures.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const bool written =
        WriteFile(folder / "FIXTUREBITMAP", MakeDib({})) && WriteFile(folder / "FIXTUREJPEG", MakeJpeg({}));
    return written ? 0 : 1;
}
