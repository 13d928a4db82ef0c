// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/app/ApplicationTitle.h"

#include <QString>

// Turns a program path into a display title: "/opt/DEMO.tar.bin" becomes "DEMO.tar.bin", then
// "DEMO", then "Demo". Without a slash lastIndexOf gives -1, so mid(0) keeps the whole name.
std::string ApplicationTitle(std::string_view programFileName)
{
    QString name = QString::fromUtf8(programFileName.data(), qsizetype(programFileName.size()));
    name = name.mid(name.lastIndexOf(u'/') + 1);
    name = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (name.isEmpty())
        return {};
    return (name.left(1) + name.mid(1).toLower()).toStdString();
}
