// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/platform/ProgramFileName.h"

#include <QString>
#include <climits>
#include <sys/auxv.h>
#include <unistd.h>

std::string FileNameText(std::string_view bytes)
{
    QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text.toStdString();
}

std::string ProgramFileName()
{
    std::string path(PATH_MAX, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length > 0 && std::size_t(length) < path.size()) {
        path.resize(std::size_t(length));
    } else {
        // Longer than PATH_MAX: the system gives no path back, but the program
        // was started by a shorter one, relative to a folder deep down.
        const auto* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
        path = started ? started : "";
    }
    return FileNameText(std::string_view(path).substr(path.rfind('/') + 1));
}
