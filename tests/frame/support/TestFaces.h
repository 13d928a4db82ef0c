// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QFontDatabase>
#include <QString>
#include <QStringList>

// Faces the tests load from the font packages' own files (tools/deps.sh), so that
// they hold whatever the machine's font cache says.
namespace test_faces {

inline constexpr auto StandIn = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr auto Japanese = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// The family of the face in the file, once loaded; empty when it cannot be loaded.
inline QString Load(const char* file)
{
    const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file));
    return families.isEmpty() ? QString() : families.front();
}

} // namespace test_faces
