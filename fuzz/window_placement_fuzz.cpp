// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Places a centred main window as the program does, for any primary screen and
// second monitor that X11 can describe, any client size the layout loader lets
// through and any frame extents a window manager can answer (four 32-bit
// CARDINALs): the outer frame is centred on the primary screen, halves truncated
// toward zero, but never further left or up than the desktop, with no overflow;
// implausible extents count as none.
#include "frame/window/WindowPlacement.h"

#include <QMargins>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Reads the input as big-endian fields; what is missing reads as zero.
class Fields {
public:
    Fields(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint32_t Next(int bytes)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | (at_ < size_ ? data_[at_++] : 0U);
        return value;
    }
    int Coordinate() { return std::int16_t(Next(2)); }
    // 0 to 32767, as X11 and the layout loader allow.
    int Size() { return int(Next(2) % 32768); }
    // A monitor is at least one pixel large.
    QRect Monitor()
    {
        const int x = Coordinate(), y = Coordinate();
        return QRect(x, y, std::max(Size(), 1), std::max(Size(), 1));
    }
    // As the frame reads the window manager's CARDINAL.
    int Extent() { return int(Next(4)); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fields fields(data, size);
    const QRect primary = fields.Monitor();
    const QRect desktop = primary.united(fields.Monitor());
    const QSize client(fields.Size(), fields.Size());
    const int left = fields.Extent(), right = fields.Extent(), top = fields.Extent(), bottom = fields.Extent();
    const QMargins frame = PlausibleFrameExtents(QMargins(left, top, right, bottom), primary.size());

    // As the window does before its first showing.
    const QSize outer = client.grownBy(frame);
    const QPoint at = CentredFramePosition(primary, outer, desktop);
    Require(at.x() >= desktop.left() && at.y() >= desktop.top());
    // Whatever the window manager said, the client's corner lands on the desktop.
    Require(desktop.contains(at + QPoint(frame.left(), frame.top())));
    // Twice the distance of the frame's centre from the screen's, where the
    // frame did not have to move onto the desktop: at most a truncated half.
    const auto offCentre = [](int start, int length, int screenStart, int screenLength) {
        return 2 * std::int64_t(start) + length - (2 * std::int64_t(screenStart) + screenLength);
    };
    if (at.x() > desktop.left())
        Require(std::abs(offCentre(at.x(), outer.width(), primary.left(), primary.width())) <= 1);
    else
        Require(offCentre(desktop.left(), outer.width(), primary.left(), primary.width()) >= -1);
    if (at.y() > desktop.top())
        Require(std::abs(offCentre(at.y(), outer.height(), primary.top(), primary.height())) <= 1);
    else
        Require(offCentre(desktop.top(), outer.height(), primary.top(), primary.height()) >= -1);
    return 0;
}
