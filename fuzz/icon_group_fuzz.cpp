// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Loads an icon group made of arbitrary images, stored as the build stores the
// program's own (uncompressed, in the group's resource folder): every image is
// refused or decoded, none wider than asked for is taken, and nothing crashes.
// The first byte picks the largest width; the images follow, split by kSeparator.
#include "frame/resources/IconGroup.h"
#include "frame/resources/ResourceLookup.h"

#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QResource>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

constexpr std::array kLargestWidths{48, 16, 256, INT_MAX};
constexpr std::string_view kSeparator = "-ICON-";
constexpr std::size_t kMaxImages = 64;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void Append(std::vector<uchar>& out, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(uchar(value >> (8 * i)));
}

// A resource tree in the toolkit's binary format (version 1): one folder of
// uncompressed files, so that the group reads them as it reads its own.
class ResourceFolderImage {
public:
    explicit ResourceFolderImage(const std::vector<std::string_view>& files)
    {
        struct Entry {
            QString name;
            std::string_view bytes;
        };
        std::vector<Entry> entries;
        for (std::size_t i = 0; i < files.size(); ++i)
            entries.push_back({QString::number(i).rightJustified(2, u'0'), files[i]});
        // The toolkit finds a folder's children by a binary search on their name's hash.
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return qt_hash(a.name) < qt_hash(b.name); });

        std::vector<uchar> tree, names, data;
        AddName(names, QString());
        // The folder: its name, the folder flag, its children and where they begin.
        Append(tree, 0, 4);
        Append(tree, 2, 2);
        Append(tree, std::uint32_t(entries.size()), 4);
        Append(tree, 1, 4);
        for (const Entry& e : entries) {
            Append(tree, AddName(names, e.name), 4);
            Append(tree, 0, 2);
            Append(tree, QLocale::AnyTerritory, 2);
            Append(tree, QLocale::C, 2);
            Append(tree, std::uint32_t(data.size()), 4);
            Append(data, std::uint32_t(e.bytes.size()), 4);
            data.insert(data.end(), e.bytes.begin(), e.bytes.end());
        }
        constexpr std::uint32_t headerSize = 20;
        const std::uint32_t treeAt = headerSize, namesAt = treeAt + std::uint32_t(tree.size()),
                            dataAt = namesAt + std::uint32_t(names.size());
        for (const char c : std::string_view("qres"))
            image_.push_back(uchar(c));
        for (const std::uint32_t field : {1U, treeAt, dataAt, namesAt})
            Append(image_, field, 4);
        for (const auto* part : {&tree, &names, &data})
            image_.insert(image_.end(), part->begin(), part->end());
        // The toolkit checks offsets against the size only loosely; a byte more keeps them inside.
        image_.push_back(0);
    }

    const uchar* Data() const { return image_.data(); }

private:
    static std::uint32_t AddName(std::vector<uchar>& names, const QString& name)
    {
        const auto at = std::uint32_t(names.size());
        Append(names, std::uint32_t(name.size()), 2);
        Append(names, qt_hash(name), 4);
        for (const QChar c : name)
            Append(names, c.unicode(), 2);
        return at;
    }

    std::vector<uchar> image_;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "icon_group_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int largestWidth = kLargestWidths[data[0] % kLargestWidths.size()];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string_view> images;
    while (images.size() < kMaxImages) {
        const std::size_t end = rest.find(kSeparator);
        images.push_back(rest.substr(0, end));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + kSeparator.size());
    }
    const ResourceFolderImage folder(images);
    const QString root = ResourceFolder(ResourceType::GroupIcon) + QStringLiteral("/FUZZ");
    Require(QResource::registerResource(folder.Data(), root));
    const QIcon icon = LoadIconGroup(QStringLiteral("FUZZ"), largestWidth);
    for (const QSize image : icon.availableSizes())
        Require(image.width() <= largestWidth);
    // What the window manager is handed for the window's title bar.
    icon.pixmap(QSize(16, 16));
    Require(QResource::unregisterResource(folder.Data(), root));
    return 0;
}
