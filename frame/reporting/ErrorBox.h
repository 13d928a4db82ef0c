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
std::unique_ptr<QMessageBox> MakeErrorBox(const ErrorBoxContent& content);

// The window width that a caption needs in a title bar drawn by the window
// manager, whose font a program can rarely know: the caption in the desktop's
// title-bar font where the platform theme gives one, else in the application
// font in bold, grown toward the height of the title bar that the window
// manager gave the owner window (at most by half); plus five title-bar heights
// for the window menu and close buttons, the borders and the caption's padding.
int CaptionWidth(const QString& caption, const QWidget* owner, const QStyle& style);
