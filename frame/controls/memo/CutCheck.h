// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QHash>
#include <QString>

#include <vector>

class QPaintDevice;

// Whether the glyphs around a place come out the same whether or not a shaping
// item ends there: no kerning or ligature joins its two sides. Asked again and
// again for the same few characters, so the answers are kept.
class CutCheck {
public:
    // The one the memos share.
    static CutCheck& Shared();

    // The font and surface that the answers are for; those for another are forgotten.
    void Use(const QFont& font, const QPaintDevice* device);
    bool Harmless(const QString& text, int at);

private:
    static constexpr qsizetype maxKnown = 65536;

    // Every caret position of the characters laid out on one line, cut in the middle or not.
    static std::vector<qreal> Positions(const QString& text, const QFont& font, const QPaintDevice* device, bool cut);

    QHash<QString, bool> known_;
    QFont font_;
    const QPaintDevice* device_ = nullptr;
    QString fontKey_;
};
