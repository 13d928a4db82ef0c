// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Writes the embedded photograph with its Huffman tables turned into comments,
// the picture of a program variant.
#include "Fixtures.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PHOTOGRAPH OUTPUT\n", argv[0]);
        return 2;
    }
    const Bytes photograph = ReadFile(argv[1]);
    return !photograph.empty() && WriteFile(argv[2], WithoutHuffmanTables(photograph)) ? 0 : 1;
}
