// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

class LaidOutParagraph;
class QTextEngine;

// Gives the layout the break properties of its characters (grapheme and line
// breaks, white space) for a text that differs from the one laid out before only
// from `changedAt` on, up to an unchanged end: it computes them anew for a stretch
// around the change, from a space before a Latin letter on each side (after which
// the rules look back no further) or the paragraph's start or end where one is
// near, checks the stretch against the old properties
// where both texts agree, and takes the old ones elsewhere. False, with nothing
// given, where no such stretch can be found or the check fails; the layout then
// computes them for the whole paragraph.
bool CarryCharacterProperties(QTextEngine& engine, const LaidOutParagraph& before, int changedAt);
