// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextBlockUserData>
#include <QTextLayout>
#include <QTextOption>
#include <private/qtextengine_p.h>

#include <vector>

// A long paragraph's visual lines as last broken, and what they were broken
// from: its text as the layout saw it, its runs of one format, script and
// direction with their character properties, and the font, options and layout
// formats. Kept with the paragraph, so that an edit can tell which lines still stand.
class LaidOutParagraph : public QTextBlockUserData {
public:
    // The run starts and their format, script, direction and kind, as the layout found them.
    struct Run {
        int start;
        int format;
        unsigned script;
        unsigned flags;
        unsigned bidiFlags;
        unsigned bidiLevel;
        bool operator==(const Run&) const = default;
    };

    // Taken from the paragraph's layout right after its lines were broken, while
    // it still holds its shaping; nothing is kept otherwise.
    static void Remember(const QTextBlock& block);
    static void Forget(QTextBlock& block);
    // After the lines were broken again from the same text, at another width say.
    static void RememberLines(const QTextBlock& block);
    static const LaidOutParagraph* Of(const QTextBlock& block);

    // The runs of the paragraph's layout now.
    static std::vector<Run> RunsOf(const QTextEngine& engine);
    // The run that holds `at`, of runs in order from the paragraph's start.
    static std::vector<Run>::const_iterator RunHolding(const std::vector<Run>& runs, int at);

    // Whether the lines were broken with this font and these options.
    bool SameSettings(const QTextBlock& block) const;

    // The first position whose formatting the layout's own formats (an input
    // method's preedit, say) may have changed since; the text's length when none.
    int FormatsChangedFrom(const QTextLayout& layout) const;

    QString text;
    std::vector<Run> runs;
    std::vector<unsigned char> properties;
    QScriptLineArray lines;
    int revision = 0;

private:
    QFont font_;
    QTextOption option_;
    QList<QTextLayout::FormatRange> formats_;
};
