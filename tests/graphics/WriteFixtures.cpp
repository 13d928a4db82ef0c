// Writes the test resources: a small 16-colour bitmap and a small JPEG stream.
#include "Fixtures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

bool Write(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const bool written = Write(folder / "FIXTUREBITMAP", MakeDib({})) && Write(folder / "FIXTUREJPEG", MakeJpeg({}));
    return written ? 0 : 1;
}
