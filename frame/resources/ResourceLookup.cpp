// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/resources/ResourceLookup.h"

#include <QList>
#include <QResource>
#include <QString>

QString ResourceFolder(ResourceType type)
{
    return QStringLiteral(":/res/%1").arg(static_cast<int>(type));
}

std::optional<std::span<const std::byte>> FindResource(ResourceType type, std::string_view name)
{
    // A separator would reach outside the type's folder once Qt cleans the path.
    if (name.empty() || name.find('/') != std::string_view::npos)
        return std::nullopt;
    // Simple case mapping, one character for one: "ß" stays "ß".
    QList<uint> upper = QString::fromUtf8(name.data(), qsizetype(name.size())).toUcs4();
    for (uint& c : upper)
        c = QChar::toUpper(char32_t(c));
    const QResource resource(ResourceFolder(type) + u'/' +
                             QString::fromUcs4(reinterpret_cast<const char32_t*>(upper.constData()), upper.size()));
    // A compressed resource would need a copy; the build stores them plain.
    if (!resource.isValid() || !resource.data() || resource.compressionAlgorithm() != QResource::NoCompression)
        return std::nullopt;
    return std::span<const std::byte>(reinterpret_cast<const std::byte*>(resource.data()),
                                      static_cast<std::size_t>(resource.size()));
}
