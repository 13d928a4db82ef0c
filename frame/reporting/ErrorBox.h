// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <memory>

class QMessageBox;
class QStyle;
class QWidget;

// An error box as the application composes it.
struct ErrorBoxContent {
    QString caption;
    QString text;
    QWidget* owner = nullptr;
};

// The system's message box for an error: the stop icon, one OK button, modal
// for the program, its text shown as it is and the box wide enough for its caption.
// It is drawn for the screen resolution read at start-up, as the window is: its
// text, icons and spacing at that resolution's share of their 96-dpi sizes. A
// line of text is broken only where the box would be wider than
// MaxErrorBoxWidth, and a word too long for that is broken too, not clipped.
// A box with an owner stays off the taskbar.
std::unique_ptr<QMessageBox> MakeErrorBox(const ErrorBoxContent& content);

// The widest an error box gets on a screen of this width: five eighths of it.
int MaxErrorBoxWidth(int screenWidth);

// The window width that a caption needs in a title bar drawn by the window
// manager (the rule is explained where it is computed).
int CaptionWidth(const QString& caption, const QWidget* owner, const QStyle& style);
