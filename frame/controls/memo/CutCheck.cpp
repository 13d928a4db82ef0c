// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/memo/CutCheck.h"

#include "frame/controls/memo/LineReading.h"

#include <QPaintDevice>
#include <QTextLayout>
#include <QTextOption>

// One instance serves several callers, so each must name its font and device through Use before it
// asks Harmless.
CutCheck& CutCheck::Shared()
{
    static CutCheck cuts;
    return cuts;
}

void CutCheck::Use(const QFont& font, const QPaintDevice* device)
{
    const QString fontKey = font.key() + u'/' + QString::number(device ? device->logicalDpiY() : 0);
    // The size is checked only here, so the answers may pass maxKnown between calls.
    if (fontKey != fontKey_ || known_.size() > maxKnown) {
        known_.clear();
        fontKey_ = fontKey;
    }
    font_ = font;
    // Replaced even when the key is the same, since the key holds only the device's resolution.
    // The pointer is not owned and must stay valid while Harmless is asked.
    device_ = device;
}

// A place with fewer than shapingContext characters on either side is never harmless, and that
// answer is not kept.
bool CutCheck::Harmless(const QString& text, int at)
{
    constexpr int side = memo::shapingContext;
    if (at < side || at + side > text.size())
        return false;
    const QString around = text.mid(at - side, 2 * side);
    const auto known = known_.constFind(around);
    if (known != known_.cend())
        return *known;
    // Compared exactly: one caret position that moves makes the cut harmful.
    const bool harmless = Positions(around, font_, device_, false) == Positions(around, font_, device_, true);
    known_.insert(around, harmless);
    return harmless;
}

std::vector<qreal> CutCheck::Positions(const QString& text, const QFont& font, const QPaintDevice* device, bool cut)
{
    QTextLayout layout(text, font, device);
    QTextOption oneLine;
    oneLine.setWrapMode(QTextOption::NoWrap);
    oneLine.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(oneLine);
    // A format range ends a shaping item where it starts.
    if (cut)
        layout.setFormats({QTextLayout::FormatRange{memo::shapingContext, memo::shapingContext, QTextCharFormat()}});
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    std::vector<qreal> positions;
    // For n characters this gives n + 1 caret positions, the end included, and then the width.
    for (int i = 0; i <= text.size(); ++i)
        positions.push_back(line.cursorToX(i));
    positions.push_back(line.naturalTextWidth());
    return positions;
}
