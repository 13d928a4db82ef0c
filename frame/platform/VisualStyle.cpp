// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/platform/VisualStyle.h"

#include "frame/platform/ClassicStyle.h"
#include "frame/resources/ResourceLookup.h"

#include <QApplication>
#include <QXmlStreamReader>

// Chooses the control style from the program's manifest: its XML is scanned for a dependency on
// the version-6 common controls, and the classic style is installed when there is no manifest or
// no such dependency.
bool DeclaresCurrentControlStyle(std::string_view manifest)
{
    QXmlStreamReader xml(QByteArray(manifest.data(), qsizetype(manifest.size())));
    bool inDependency = false;
    // Malformed XML also ends the loop, because atEnd() is true after an error.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"dependentAssembly")
            inDependency = true;
        else if (xml.isEndElement() && xml.name() == u"dependentAssembly")
            inDependency = false;
        else if (inDependency && xml.isStartElement() && xml.name() == u"assemblyIdentity") {
            const auto a = xml.attributes();
            if (a.value(QStringLiteral("name")) == u"Microsoft.Windows.Common-Controls" && a.value(QStringLiteral("version")).startsWith(u"6."))
                return true;
        }
    }
    return false;
}

void ApplyVisualStyle()
{
    const auto manifest = FindResource(ResourceType::Manifest, "1");
    const bool current = manifest && DeclaresCurrentControlStyle(std::string_view(
                                         reinterpret_cast<const char*>(manifest->data()), manifest->size()));
    // The application takes ownership of the style.
    if (!current)
        QApplication::setStyle(new ClassicStyle);
}
