#include "frame/reporting/ErrorBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QStyle>
#include <algorithm>

namespace {

// The height of the title bar that the window manager gave the owner's window
// (its top frame edge less the bottom one, the border), else the style's guess.
int TitleBarHeight(const QWidget* owner, const QStyle& style)
{
    if (owner) {
        const QWidget* window = owner->window();
        const int top = window->geometry().top() - window->frameGeometry().top();
        const int bottom = window->frameGeometry().bottom() - window->geometry().bottom();
        if (top > bottom)
            return top - bottom;
    }
    return style.pixelMetric(QStyle::PM_TitleBarHeight);
}

// The font the window manager most likely writes captions in.
QFont TitleFont(int titleBarHeight)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    if (font != QApplication::font())
        return font;
    // Unknown: the application font in bold, grown to fill the title bar as a
    // window manager's font does, but not beyond half as large again.
    font.setBold(true);
    const int size = QFontInfo(font).pixelSize();
    const int height = QFontMetrics(font).height();
    font.setPixelSize(std::clamp(size * titleBarHeight / std::max(height, 1), size, size * 3 / 2));
    return font;
}

} // namespace

int CaptionWidth(const QString& caption, const QWidget* owner, const QStyle& style)
{
    const int titleBar = TitleBarHeight(owner, style);
    return QFontMetrics(TitleFont(titleBar)).horizontalAdvance(caption) + 5 * titleBar;
}

std::unique_ptr<QMessageBox> MakeErrorBox(const ErrorBoxContent& content)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, content.caption, content.text,
                                             QMessageBox::Ok, content.owner);
    // A message that looks like markup is still the message.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    // The box sizes itself from its text and buttons whenever they change; the
    // row of buttons spans it, so a minimum there holds for every resizing.
    if (auto* buttons = box->findChild<QDialogButtonBox*>()) {
        const QMargins margins = box->layout()->contentsMargins();
        buttons->setMinimumWidth(CaptionWidth(content.caption, content.owner, *box->style()) - margins.left() -
                                 margins.right());
    }
    return box;
}
