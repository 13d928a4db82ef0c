#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class TForm;

// How the program's starter asked for the main window to be shown.
enum class ShowRequest { Normal, Maximized, Minimized };

// Where the outer frame goes: centred on the primary screen (halves truncated
// toward zero), then no further left or up than the virtual desktop's edges.
QPoint CentredFramePosition(const QRect& primaryScreen, QSize outerSize, const QRect& desktop);

// Places the main window once, by its outer frame, and shows it in the requested state.
void ShowMainWindow(TForm& form, ShowRequest request);
