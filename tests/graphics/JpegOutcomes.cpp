// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Prints, for each JPEG file named on standard input, one line "path stage
// code": where the picture's road ends, "load" (LoadFromStream raised),
// "paint" (the first draw raised) or "ok", and the JPEG error's number (0 when
// none). The libjpeg matrix compares these lines with release 6b's.
#include "frame/core/Exceptions.h"
#include "frame/core/Stream.h"
#include "vistrel/graphics/JPEGImage.h"
#include "vistrel/graphics/JpegError.h"

#include <QGuiApplication>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The number at the end of "JPEG エラー #%d".
int NumberIn(const std::string& message)
{
    const auto hash = message.rfind('#');
    return hash == std::string::npos ? -1 : std::stoi(message.substr(hash + 1));
}

std::string OutcomeOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> chars{std::istreambuf_iterator<char>(file), {}};
    std::vector<std::byte> bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return std::byte(c); });
    TCustomMemoryStream stream(bytes);
    TJPEGImage jpeg;
    const char* stage = "load";
    try {
        jpeg.LoadFromStream(stream);
        stage = "paint";
        jpeg.Bitmap();
    } catch (const EJPEG& e) {
        return std::string(stage) + " " + std::to_string(NumberIn(e.Message()));
    } catch (const Exception&) {
        // Not the library's: the platform's own refusals (memory, reading).
        return std::string(stage) + " other";
    }
    return "ok 0";
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    for (std::string path; std::getline(std::cin, path);)
        std::cout << path << ' ' << OutcomeOf(path) << '\n';
    return 0;
}
