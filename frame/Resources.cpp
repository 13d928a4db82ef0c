/*
 * Finds resources in Qt's resource tree by a path of root, type number and upper-cased name, and
 * hands out their bytes in place, without copying.
 */
#include "Resources.h"

#include <QResource>
#include <QString>

std::string_view ResourceRoot()
{
    return ":/res";
}

std::optional<std::span<const std::byte>> FindResource(ResourceType type, std::string_view name)
{
    // GroupIcon with the name "MainIcon" gives ":/res/14/MAINICON".
    const QString path = QStringLiteral("%1/%2/%3")
                             .arg(QString::fromUtf8(ResourceRoot().data(), qsizetype(ResourceRoot().size())))
                             .arg(static_cast<int>(type))
                             .arg(QString::fromUtf8(name.data(), qsizetype(name.size())).toUpper());
    const QResource resource(path);
    // A compressed resource would need a copy; the build stores them plain.
    if (!resource.isValid() || !resource.data() || resource.compressionAlgorithm() != QResource::NoCompression)
        return std::nullopt;
    // The bytes belong to the registered resource data, so the span outlives the local QResource.
    return std::span<const std::byte>(reinterpret_cast<const std::byte*>(resource.data()),
                                      static_cast<std::size_t>(resource.size()));
}
