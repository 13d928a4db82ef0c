// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/controls/memo/LaidOutParagraph.h"

#include <QTextOption>
#include <private/qtextengine_p.h>

#include <optional>
#include <vector>

class QPaintDevice;

// One line of a paragraph, from `start` on, broken in a layout of its own over
// the characters around it, whose shaping items are cut where the paragraph's
// (`runs`) are: the shaping of those few characters instead of the paragraph's
// items of 4,096 around them. None where that layout's runs do not read as the
// paragraph's, where the break looked further than the characters it was given,
// or where the word after the line starts a run.
std::optional<QScriptLine> BreakAlone(const QTextEngine& paragraph, const std::vector<LaidOutParagraph::Run>& runs,
                                      int start, qreal width, const QTextOption& option, const QPaintDevice* device);
