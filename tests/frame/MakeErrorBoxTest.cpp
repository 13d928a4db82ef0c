/*
 * Builds real message boxes, shows them and checks what the user gets: the text exactly as given,
 * and a box wide enough for both caption and text. Measuring comes after showing, because the box
 * takes its size then.
 */
#include "QtPrinters.h"

#include "frame/reporting/ErrorBox.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// The box as the user meets it: shown, so that it has sized itself.
std::unique_ptr<QMessageBox> ShownBox(const QString& caption, const QString& text)
{
    auto box = MakeErrorBox({caption, text, nullptr});
    box->show();
    // An ASSERT cannot be used in a function that returns a value, so a box that fails to appear
    // is recorded and the test goes on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box.get())) << caption.toStdString();
    return box;
}

TEST(MakeErrorBox, ShowsTextThatLooksLikeMarkupAsItIs)
{
    // Read as markup, the first text would lose its tags and show "&amp;" as "&".
    constexpr std::array<const char*, 4> texts{{
        "<b>x</b> &amp; y.",
        "<i>MyImage_2</i> リソースが見つかりません.",
        "1 < 2 && 3 > 2.",
        "<a href=\"x\">link</a>",
    }};
    for (const char* text : texts) {
        const auto box = ShownBox(QStringLiteral("Vistrel"), QString::fromUtf8(text));
        // Qt's own object name for the label that holds the message text.
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        // What the label presents (and a screen reader reads) is the message itself.
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(QAccessible::Name), QString::fromUtf8(text));
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << text;
    }
}

TEST(MakeErrorBox, IsWideEnoughForItsCaptionWhateverItsText)
{
    struct Case {
        const char* caption;
        const char* text;
    };
    // Empty and very short texts leave the caption as what must set the width.
    constexpr std::array<Case, 4> cases{{
        {"Vistrel", ""},
        {"Vistrel", "x."},
        {"Averyveryverylongprogramname", "x."},
        {"アプリケーション エラー", ""},
    }};
    for (const Case& c : cases) {
        const QString caption = QString::fromUtf8(c.caption);
        const auto box = ShownBox(caption, QString::fromUtf8(c.text));
        // At the least the caption in the application font and a title-bar
        // button on either side of it.
        const int titleBar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        EXPECT_GE(box->width(), QFontMetrics(QApplication::font()).horizontalAdvance(caption) + 2 * titleBar)
            << c.caption;
        // Also holds the box to the width the frame itself computes for the caption, which may
        // exceed the estimate above.
        EXPECT_GE(box->width(), CaptionWidth(caption, nullptr, *box->style())) << c.caption;
    }
}

TEST(MakeErrorBox, KeepsTheWidthItsTextNeeds)
{
    // Sixty letters without a space offer no place to wrap, and the one-letter caption cannot
    // account for the width.
    const QString text = QString(60, u'W') + u'.';
    const auto narrow = ShownBox(QStringLiteral("V"), text);
    const auto* label = narrow->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(text));
}

} // namespace
