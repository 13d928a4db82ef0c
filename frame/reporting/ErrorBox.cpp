// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/reporting/ErrorBox.h"

#include "frame/platform/Screen.h"
#include "frame/platform/WindowManagerQueries.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

// The message box's own sizes at 96 dpi: the stop icon and a button's icon.
constexpr int iconSize96 = 32;
constexpr int buttonIconSize96 = 16;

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

// A font given in points, at a fixed resolution instead of the screen's of the moment.
QFont AtResolution(QFont font, int pixelsPerInch)
{
    if (font.pointSizeF() > 0)
        font.setPixelSize(qRound(font.pointSizeF() * pixelsPerInch / 72.0));
    return font;
}

// The text with a break opportunity (a zero-width space) between every two
// characters of each word wider than width, so that such a word is broken at
// the box's edge instead of clipped; every other word stays whole.
QString WithOverlongWordsBreakable(const QString& text, const QFontMetrics& metrics, int width)
{
    QString result;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype end = lines.toNextBoundary(); end != -1; start = end, end = lines.toNextBoundary()) {
        const QString word = text.mid(start, end - start);
        if (metrics.horizontalAdvance(word) <= width) {
            result += word;
            continue;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
        qsizetype from = 0;
        for (qsizetype to = characters.toNextBoundary(); to != -1; from = to, to = characters.toNextBoundary()) {
            if (from > 0)
                result += QChar(0x200B);
            result += word.mid(from, to - from);
        }
    }
    return result;
}

// The monitor that the owner's window is on (the one holding its centre, else
// the one it overlaps most); none when it is on no monitor or there is no owner.
const QScreen* OwnersMonitor(const QWidget* owner)
{
    if (!owner)
        return nullptr;
    const QRect frame = owner->window()->frameGeometry();
    if (const QScreen* holding = QGuiApplication::screenAt(frame.center()))
        return holding;
    const QScreen* most = nullptr;
    qint64 mostArea = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->geometry().intersected(frame);
        if (qint64(shared.width()) * shared.height() > mostArea) {
            mostArea = qint64(shared.width()) * shared.height();
            most = screen;
        }
    }
    return most;
}

// The frame the window manager put around the owner's window, none without an owner.
QMargins OwnersFrame(const QWidget* owner)
{
    if (!owner)
        return {};
    const QRect frame = owner->window()->frameGeometry(), client = owner->window()->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// A message box drawn at a fixed resolution, which sizes itself by the width
// rule after the toolkit's own sizing, each time that runs. It opens centred
// over its owner's window where that is on a monitor, else centred by its
// frame on the primary monitor, as the main window is.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(const ErrorBoxContent& content, int pixelsPerInch)
        : QMessageBox(QMessageBox::Critical, content.caption, content.text, QMessageBox::Ok, content.owner),
          text_(content.text), ownersMonitor_(OwnersMonitor(content.owner)),
          monitor_(ownersMonitor_ ? ownersMonitor_->geometry() : Screen().PrimaryScreen)
    {
        if (!ownersMonitor_)
            setScreen(ScreenWithGeometry(monitor_));
        // A message that looks like markup is still the message.
        setTextFormat(Qt::PlainText);
        setWindowModality(Qt::ApplicationModal);
        // The toolkit's sizes follow the screen's resolution of the moment; the
        // box keeps the one read at start-up, as the window does.
        setFont(AtResolution(QApplication::font(this), pixelsPerInch));
        ScaleIcons(pixelsPerInch / 96.0);
        KeepSpacing(pixelsPerInch / QGuiApplication::primaryScreen()->logicalDotsPerInchX());
        // The row of buttons spans the box, so a minimum there holds for every
        // resizing. Never wider than the monitor, frame included: a caption longer
        // than that is cut by the window manager.
        if (auto* buttons = findChild<QDialogButtonBox*>()) {
            const QMargins margins = layout()->contentsMargins();
            const QMargins frame = OwnersFrame(content.owner);
            const int widest = monitor_.width() - frame.left() - frame.right();
            buttons->setMinimumWidth(std::min(CaptionWidth(content.caption, content.owner, *style()), widest) -
                                     margins.left() - margins.right());
        }
        label_ = MessageLabel();
        // What a screen reader reads is the message, whatever breaks were added for the eye.
        if (label_)
            label_->setAccessibleName(text_);
        // Without a window manager nothing turns Alt+F4 into a close request;
        // the box takes it as the main window does, like Escape.
        connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this), &QShortcut::activated, this,
                &QWidget::close);
    }

    void setVisible(bool visible) override
    {
        // A window manager that cannot tell the frame beforehand centres it itself.
        if (visible && !ownersMonitor_ && !isVisible() && x11::FrameRequestUnanswered())
            x11::ShowPlacedByFrame(*this, [this] { QMessageBox::setVisible(true); }, [this] { return gravity_; });
        else
            QMessageBox::setVisible(visible);
    }

protected:
    bool event(QEvent* e) override
    {
        // Once shown, only the width rule sizes the box: the toolkit's sizing
        // first would resize the mapped box and back, and a window manager may
        // move it each time (icewm) or read the gravity the toolkit writes then (kwin).
        if (e->type() == QEvent::LayoutRequest && isVisible()) {
            const bool handled = QDialog::event(e);
            FitToText();
            return handled;
        }
        return QMessageBox::event(e);
    }

    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);
        FitToText();
        // Centred at the size it now has.
        if (ownersMonitor_) {
            adjustPosition(parentWidget());
            KeepFrameOnMonitor();
        } else {
            CentreOnPrimary();
        }
    }

private:
    // The label that shows the message: the one with the box's text and no picture
    // (the icon's has a picture and no text).
    QLabel* MessageLabel() const
    {
        for (QLabel* label : findChildren<QLabel*>())
            if (label->pixmap().isNull() && label->text() == text())
                return label;
        return nullptr;
    }

    // The stop icon and the buttons at their 96-dpi sizes, scaled.
    void ScaleIcons(double scale)
    {
        const int icon = qRound(iconSize96 * scale);
        const QIcon stop = style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this);
        const QSize largest = stop.availableSizes().value(0, QSize(icon, icon));
        setIconPixmap(stop.pixmap(largest).scaled(icon, icon, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        for (QPushButton* button : findChildren<QPushButton*>()) {
            button->setIconSize(QSize(buttonIconSize96, buttonIconSize96) * scale);
            // The style's least button width is the same at every resolution, so the
            // button gets the width it has at 96 dpi, scaled.
            QPushButton at96(button->icon(), button->text());
            at96.setIconSize(QSize(buttonIconSize96, buttonIconSize96));
            at96.setAutoDefault(button->autoDefault());
            at96.setDefault(button->isDefault());
            at96.setFont(AtResolution(QApplication::font(this), 96));
            button->setMinimumWidth(qRound(at96.sizeHint().width() * scale));
        }
    }

    // The layout's margins and spacing came from the style at the resolution of
    // the moment; drift is the start-up one's share of it.
    void KeepSpacing(double drift)
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid || drift == 1)
            return;
        const QMargins m = grid->contentsMargins();
        grid->setContentsMargins(qRound(m.left() * drift), qRound(m.top() * drift), qRound(m.right() * drift),
                                 qRound(m.bottom() * drift));
        grid->setHorizontalSpacing(qRound(grid->horizontalSpacing() * drift));
        grid->setVerticalSpacing(qRound(grid->verticalSpacing() * drift));
    }

    // The client area where the frame around it is centred on the primary
    // monitor; where the window manager tells no frame, centred itself, and the
    // window manager centres the frame on it (setVisible).
    void CentreOnPrimary()
    {
        x11::FrameRequest request(windowFlags(), size(), x11::FrameRequest::Sizing::Fixed);
        const QMargins frame = PlausibleFrameExtents(request.Extents().value_or(QMargins()), monitor_.size());
        const QPoint at = CentredFramePosition(monitor_, size().grownBy(frame), Screen().DesktopRect);
        setGeometry(QRect(at + QPoint(frame.left(), frame.top()), size()));
        gravity_ = CentringGravity(monitor_, size(), Screen().DesktopRect);
    }

    // The toolkit keeps the client area on the monitor, not the frame, which is
    // taken to be like the owner's.
    void KeepFrameOnMonitor()
    {
        const QRect client = geometry();
        const QRect outer = client.marginsAdded(OwnersFrame(parentWidget()));
        const int dx = std::max(monitor_.left() - outer.left(), std::min(0, monitor_.right() - outer.right()));
        const int dy = std::max(monitor_.top() - outer.top(), std::min(0, monitor_.bottom() - outer.bottom()));
        if (dx || dy)
            move(client.topLeft() + QPoint(dx, dy));
    }

    // The box as wide as its longest line needs, up to the limit; beyond it
    // the lines are broken at that width.
    void FitToText()
    {
        if (!label_ || !isVisible())
            return;
        label_->setText(text_);
        label_->setWordWrap(false);
        layout()->activate();
        int width = layout()->totalMinimumSize().width();
        const int limit = MaxErrorBoxWidth(monitor_.width());
        if (width > limit) {
            const int textWidth = limit - (width - label_->sizeHint().width());
            label_->setText(WithOverlongWordsBreakable(text_, label_->fontMetrics(), textWidth));
            label_->setWordWrap(true);
            layout()->activate();
            width = std::max(limit, layout()->totalMinimumSize().width());
        }
        const int height =
            layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->totalMinimumSize().height();
        setFixedSize(width, height);
        // Our own changes asked for a new layout; this is it.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    QString text_;
    QLabel* label_ = nullptr;
    const QScreen* ownersMonitor_;
    QRect monitor_;
    // How the window manager is to place the frame, where it alone knows it.
    x11::FrameGravity gravity_ = x11::FrameGravity::Centre;
};

} // namespace

int MaxErrorBoxWidth(int screenWidth)
{
    return screenWidth * 5 / 8;
}

int CaptionWidth(const QString& caption, const QWidget* owner, const QStyle& style)
{
    // The caption's own width, plus what a title bar needs beside it. Its buttons
    // are about as wide as the bar is high, and a window manager that centres the
    // caption (icewm) keeps the room of the larger button group free on both
    // sides: two buttons a side (window menu and close, with one more that some
    // themes add) make four title-bar heights; the fifth covers the two borders
    // and the padding around the text.
    const int titleBar = TitleBarHeight(owner, style);
    return QFontMetrics(TitleFont(titleBar)).horizontalAdvance(caption) + 5 * titleBar;
}

std::unique_ptr<QMessageBox> MakeErrorBox(const ErrorBoxContent& content)
{
    auto box = std::make_unique<ErrorBox>(content, Screen().PixelsPerInch);
    if (content.owner) {
        box->winId();
        x11::SkipTaskbar(*box);
    }
    // A program file named all extension (".hidden") has an empty title.
    if (content.caption.isEmpty()) {
        box->winId();
        x11::ClearCaption(*box);
    }
    return box;
}
