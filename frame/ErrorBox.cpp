#include "ErrorBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QStyle>

int CaptionWidth(const QString& caption, const QStyle& style)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    if (font == QApplication::font())
        font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + 4 * style.pixelMetric(QStyle::PM_TitleBarHeight);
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
        buttons->setMinimumWidth(CaptionWidth(content.caption, *box->style()) - margins.left() - margins.right());
    }
    return box;
}
