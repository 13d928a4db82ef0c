#include "frame/app/InputMethodChoice.h"

#include "frame/layout/Parser.h"
#include "frame/resources/ResourceLookup.h"

#include <QDir>
#include <algorithm>
#include <array>
#include <exception>
#include <string_view>

namespace {

// The class library's controls that take typed text.
constexpr std::array<std::string_view, 1> TypedTextClasses{"TMemo"};

// The stored layouts lie among the raw-data resources, beside binary data such as
// pictures. A text holds no NUL byte, so pictures are passed over without a parse
// (and the cost of a first exception at start-up).
bool AnyStoredWindowTakesTypedText()
{
    const QDir folder(ResourceFolder(ResourceType::RCData));
    for (const QString& name : folder.entryList(QDir::Files)) {
        const auto bytes = FindResource(ResourceType::RCData, name.toStdString());
        if (!bytes || std::find(bytes->begin(), bytes->end(), std::byte{0}) != bytes->end())
            continue;
        try {
            const layout::Object window =
                layout::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
            if (TakesTypedText(window))
                return true;
        } catch (const std::exception&) {
            // Not a layout; a broken one is reported when its window is built.
        }
    }
    return false;
}

} // namespace

bool TakesTypedText(const layout::Object& window)
{
    return std::find(TypedTextClasses.begin(), TypedTextClasses.end(), window.className) != TypedTextClasses.end() ||
           std::any_of(window.children.begin(), window.children.end(),
                       [](const layout::Object& child) { return TakesTypedText(child); });
}

void LeaveOutUnusedToolkitParts()
{
    // The plugin is one more library to load, and some (ibus, fcitx) connect to
    // their daemon at once; a window without text has nothing for them to compose into.
    if (!AnyStoredWindowTakesTypedText())
        qputenv("QT_IM_MODULE", "none");
}
