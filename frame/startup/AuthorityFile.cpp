// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/AuthorityFile.h"

#include "frame/core/Messages.h"
#include "frame/startup/StartupMessages.h"

#include <QtGlobal>
#include <sys/stat.h>

// Works out from the environment which authority file applies and refuses one unfit to be read; an
// empty path or a failed stat() passes.
QByteArray AuthorityFilePath()
{
    // Set but empty counts as set: the path is then empty and HOME is not tried.
    if (qEnvironmentVariableIsSet("XAUTHORITY"))
        return qgetenv("XAUTHORITY");
    const QByteArray home = qgetenv("HOME");
    return home.isEmpty() ? QByteArray() : home + (home == "/" ? "" : "/") + ".Xauthority";
}

Verdict CheckAuthorityFile()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return std::nullopt;
    const QByteArray path = AuthorityFilePath();
    // stat() opens nothing, so a FIFO cannot block it.
    struct stat file {};
    if (path.isEmpty() || stat(path.constData(), &file) != 0)
        return std::nullopt;
    // A device such as /dev/zero reports size 0, so the size alone would let it through; a regular
    // file of exactly 1048576 bytes still passes.
    if (S_ISREG(file.st_mode) && file.st_size <= off_t(LargestAuthorityFileKB) * 1024)
        return std::nullopt;
    return Refusal{Messages::Format(StartupMessages::BadAuthorityFile, {path.constData(), LargestAuthorityFileKB})};
}
