// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Writes the two pictures that Vistrel embeds into the folder given on the command line.

#include "Drawing.h"
#include "Photo.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace {

// Builds two pictures in memory and writes each to the output folder, which is created first if
// needed. The pictures are made one after the other, so if the second fails, the file of the first
// stays. A failure in either, or in writing, arrives as an exception at the single handler in
// main, which prints it and returns 1.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing before the test brings out errors of buffered writes, which the destructor would
    // swallow. A failed open is caught here too, as the stream is then already in a failed state.
    if (!file.flush())
        throw std::runtime_error("cannot write " + path.string());
    std::cout << "wrote " << path.string() << ", " << bytes.size() << " bytes\n";
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: make_pictures OUTPUT_DIR [CAT_PHOTO_PNG]\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        const std::string photo = argc == 3 ? argv[2] : CAT_PHOTO_PATH;
        std::filesystem::create_directories(folder);

        auto start = std::chrono::steady_clock::now();
        WriteFile(folder / "MyImage_1.dib", MakeDrawing(std::cout));
        std::cout << "drawing took " << SecondsSince(start) << " s\n";

        start = std::chrono::steady_clock::now();
        WriteFile(folder / "MyImage_2.jpg", MakePhoto(photo, std::cout));
        std::cout << "photograph took " << SecondsSince(start) << " s\n";
    } catch (const std::exception& error) {
        std::cerr << "make_pictures: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
