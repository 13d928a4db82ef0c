// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Writes 256.png, 48.png, 32.png, 24.png and 16.png into the folder given, for the
// desktop's icon theme; and for the program's icon group, as an icon file holds
// them, the 256 image as that PNG and the smaller ones as 32-bit DIBs (48.dib ...).
#include "IconArtwork.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstdio>

namespace {

template <class T>
void Append(QByteArray& out, T value)
{
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// BITMAPINFOHEADER, the pixels bottom-up in BGRA with straight alpha, then the
// 1-bit AND mask an icon image carries after them (all clear: the alpha decides).
QByteArray IconDib(const QImage& artwork)
{
    const QImage image = artwork.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    const int maskStride = (w + 31) / 32 * 4;
    QByteArray out;
    Append<quint32>(out, 40);
    Append<qint32>(out, w);
    Append<qint32>(out, 2 * h); // the colour image and the mask
    Append<quint16>(out, 1);
    Append<quint16>(out, 32);
    Append<quint32>(out, 0); // BI_RGB
    Append<quint32>(out, quint32(w * h * 4 + maskStride * h));
    for (int i = 0; i < 4; ++i)
        Append<quint32>(out, 0); // resolution and colour counts
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            Append<quint32>(out, row[x]);
    }
    out.append(QByteArray(maskStride * h, '\0'));
    return out;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(".")) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (const int size : IconArtwork::Sizes) {
        const QImage image = IconArtwork::Render(size);
        QStringList written{dir.filePath(QString::number(size) + ".png")};
        bool ok = image.save(written.back(), "PNG");
        if (size < IconArtwork::Sizes.front()) {
            written.append(dir.filePath(QString::number(size) + ".dib"));
            ok = ok && Write(written.back(), IconDib(image));
        }
        if (!ok) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(written.back()));
            return 1;
        }
        for (const QString& path : written)
            std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
