// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Writes each program's icon into a folder of its name below the folder given: for the
// desktop's icon theme, a PNG file at every size (256.png ... 16.png) and
// scalable.svg; for the program's icon group, as an icon file holds them, the 256
// image as that PNG and the smaller ones as 32-bit DIBs (128.dib ... 16.dib).
#include "IconArtwork.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSvgGenerator>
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

// The largest design as vector paths: the desktop scales it to any size it wants.
bool WriteSvg(const QString& path, IconArtwork::Program program, const QString& title)
{
    const int size = IconArtwork::Sizes.front();
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize({size, size});
    svg.setViewBox(QRect(0, 0, size, size));
    svg.setTitle(title);
    svg.setDescription(title + QStringLiteral(" icon"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    IconArtwork::Paint(painter, program, size);
    return painter.end();
}

// The files of one program's icon in dir; the path that could not be written, if any.
QString WriteIcon(const QDir& dir, IconArtwork::Program program, const QString& title)
{
    if (!dir.mkpath("."))
        return dir.path();
    for (const int size : IconArtwork::Sizes) {
        const QImage image = IconArtwork::Render(program, size);
        const QString png = dir.filePath(QString::number(size) + ".png");
        if (!image.save(png, "PNG"))
            return png;
        std::printf("%s\n", qPrintable(png));
        if (size < IconArtwork::Sizes.front()) {
            const QString dib = dir.filePath(QString::number(size) + ".dib");
            if (!Write(dib, IconDib(image)))
                return dib;
            std::printf("%s\n", qPrintable(dib));
        }
    }
    const QString svg = dir.filePath(QStringLiteral("scalable.svg"));
    if (!WriteSvg(svg, program, title))
        return svg;
    std::printf("%s\n", qPrintable(svg));
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    // The SVG generator needs a running toolkit for its fonts; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QDir root(QString::fromLocal8Bit(argv[1]));
    using Program = IconArtwork::Program;
    for (const auto& [program, name] : {std::pair{Program::Vistrel, "Vistrel"}, std::pair{Program::Quillon, "Quillon"}}) {
        const QString failed = WriteIcon(QDir(root.filePath(QString::fromLatin1(name))), program, QString::fromLatin1(name));
        if (!failed.isEmpty()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(failed));
            return 1;
        }
    }
    return 0;
}
