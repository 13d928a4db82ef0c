// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "Photograph.h"

#include <filesystem>
#include <string>

namespace {

std::string EmbeddedPath()
{
    return std::string(PICTURES_DIR) + "/MyImage_2.jpg";
}

} // namespace

const Bytes& Photograph()
{
    // Filled on the first call and kept until exit, so later calls neither read nor encode again
    // and views of the bytes stay valid.
    static const Bytes bytes = std::filesystem::exists(EmbeddedPath()) ? ReadFile(EmbeddedPath()) : MakePhotoJpeg();
    return bytes;
}

const char* PhotographSource()
{
    return std::filesystem::exists(EmbeddedPath()) ? "MyImage_2.jpg" : "made alike";
}
