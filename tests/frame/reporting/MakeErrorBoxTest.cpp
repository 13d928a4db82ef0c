// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "QtPrinters.h"
#include "ScreenValue.h"

#include "frame/platform/Screen.h"
#include "frame/reporting/ErrorBox.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// The box's labels by what they show, not by the toolkit's own names for them:
// the message has no picture, the icon has one.
QLabel* Label(const QMessageBox& box, bool picture)
{
    const QList<QLabel*> labels = box.findChildren<QLabel*>();
    // A label fits when isNull() differs from the wanted flag: with picture true an icon label
    // gives false != true and matches, with picture false a text label gives true != false. The
    // first match in child order wins, and a box with no such label yields nullptr, so callers
    // assert before they use the result.
    const auto found = std::find_if(labels.begin(), labels.end(),
                                    [picture](const QLabel* label) { return label->pixmap().isNull() != picture; });
    return found == labels.end() ? nullptr : *found;
}

QLabel* TextLabel(const QMessageBox& box)
{
    return Label(box, false);
}

// The number of lines the label shows its text in.
int Lines(const QLabel& label)
{
    // Integer division drops spare pixels that do not make up a whole line: at a line spacing of
    // 17, heights of 34 and 40 both count as 2 lines, and 51 counts as 3.
    return label.height() / QFontMetrics(label.font()).lineSpacing();
}

// The box as the user meets it: shown, so that it has sized itself.
std::unique_ptr<QMessageBox> ShownBox(const QString& caption, const QString& text)
{
    // The null third value leaves the box without an owner, so its place and its greatest width
    // follow from the primary monitor alone.
    auto box = MakeErrorBox({caption, text, nullptr});
    box->show();
    // EXPECT, not ASSERT: a fatal assertion returns without a value and would not compile in a
    // function that returns the box.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box.get())) << caption.toStdString();
    return box;
}

TEST(MakeErrorBox, ShowsTextThatLooksLikeMarkupAsItIs)
{
    // Tags, entities and bare comparison signs: a label left to guess its format could render some
    // of these as rich text and swallow characters.
    constexpr std::array<const char*, 4> texts{{
        "<b>x</b> &amp; y.",
        "<i>MyImage_2</i> リソースが見つかりません.",
        "1 < 2 && 3 > 2.",
        "<a href=\"x\">link</a>",
    }};
    for (const char* text : texts) {
        const auto box = ShownBox(QStringLiteral("Vistrel"), QString::fromUtf8(text));
        const auto* label = TextLabel(*box);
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
    // The texts are empty or two characters long, so they ask for almost no width and it is the
    // caption that has to widen the box. The last case measures that with glyphs outside Latin
    // script.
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
        // button on either side of it; the end-to-end tests hold it against the
        // window manager's own caption.
        const int titleBar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        EXPECT_GE(box->width(), QFontMetrics(QApplication::font()).horizontalAdvance(caption) + 2 * titleBar)
            << c.caption;
    }
}

TEST(MakeErrorBox, KeepsTheWidthItsTextNeeds)
{
    // Thirty wide letters and a full stop without a space between them offer no place to break,
    // and the one-letter caption asks for little width, so the text has to set the width of the
    // box here.
    const QString text = QString(30, u'W') + u'.';
    const auto narrow = ShownBox(QStringLiteral("V"), text);
    const auto* label = TextLabel(*narrow);
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(text));
}

TEST(MakeErrorBox, IsDrawnAtTheStartUpResolution)
{
    struct Case {
        int pixelsPerInch;
        int icon;
        int buttonIcon;
    };
    // The icon sizes grow in step with the resolution: 144 is 1.5 times 96, so 32 becomes 48 and
    // 16 becomes 24; 192 is twice 96, which gives 64 and 32.
    constexpr std::array<Case, 3> cases{{{96, 32, 16}, {144, 48, 24}, {192, 64, 32}}};
    const QString text = QString::fromUtf8("MyImage_2 リソースが見つかりません.");
    // Text heights and button widths depend on the font in use, so no fixed numbers are expected
    // of them. They are gathered per resolution and compared with one another after the loop.
    std::array<int, cases.size()> textHeights{};
    std::array<int, cases.size()> buttonWidths{};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Has to stand before ShownBox, because the box is made and sized under this resolution.
        // Being declared first, it also outlives the box within each pass.
        const ScreenValue resolution(Screen().PixelsPerInch, c.pixelsPerInch);
        const auto box = ShownBox(QStringLiteral("Vistrel"), text);
        const auto* icon = Label(*box, true);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->pixmap().size(), QSize(c.icon, c.icon)) << c.pixelsPerInch;
        const auto* ok = box->findChild<QPushButton*>();
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->iconSize(), QSize(c.buttonIcon, c.buttonIcon)) << c.pixelsPerInch;
        buttonWidths[i] = ok->width();
        const QLabel* label = TextLabel(*box);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(Lines(*label), 1) << c.pixelsPerInch;
        textHeights[i] = QFontInfo(label->font()).pixelSize();
    }
    EXPECT_EQ(textHeights[2], 2 * textHeights[0]);
    // Whole-number arithmetic rounds down here, as in 15 * 3 / 2 = 22, while the button width
    // below is rounded to nearest, as in 75 * 1.5 = 112.5, which gives 113. Swapping the two
    // roundings would fail at odd base sizes.
    EXPECT_EQ(textHeights[1], textHeights[0] * 3 / 2);
    EXPECT_EQ(buttonWidths[2], 2 * buttonWidths[0]);
    EXPECT_EQ(buttonWidths[1], qRound(buttonWidths[0] * 1.5));
}

TEST(MakeErrorBox, BreaksOnlyWhatIsWiderThanTheLimitAndShowsAllOfIt)
{
    // A box without an owner opens on the program's primary monitor.
    const int limit = MaxErrorBoxWidth(Screen().PrimaryScreen.width());
    struct Case {
        const char* name;
        QString text;
        bool broken;
    };
    const QString sentence = QStringLiteral("A message of several words. ");
    // The first two cases stay below the limit, one of them with a line break of its own. The
    // sentence has 28 characters with its trailing blank, so twelve of them trimmed make 335
    // characters with blanks to break at, whereas the run of W has none and must be broken inside
    // the word.
    const std::array<Case, 4> cases{{
        {"a line that fits", sentence.repeated(2).trimmed(), false},
        {"lines that fit", sentence.trimmed() + u'\n' + sentence.repeated(2).trimmed(), false},
        {"a line too long", sentence.repeated(12).trimmed(), true},
        {"a word of 400 characters", QString(400, u'W') + u'.', true},
    }};
    for (const Case& c : cases) {
        const auto box = ShownBox(QStringLiteral("Vistrel"), c.text);
        const QLabel* label = TextLabel(*box);
        ASSERT_NE(label, nullptr);
        const QFontMetrics metrics(label->font());
        // The lines the text has by itself: one more than its line breaks, so 2 for the case with
        // one '\n'. A text that fits must show exactly this many, a broken one more.
        const int lines = int(c.text.count(u'\n')) + 1;
        EXPECT_LE(box->width(), limit) << c.name;
        if (c.broken) {
            // A broken text must use the full limit, not merely stay below it; otherwise the box
            // would break lines earlier than it needs to.
            EXPECT_EQ(box->width(), limit) << c.name;
            EXPECT_GT(Lines(*label), lines) << c.name;
        } else {
            EXPECT_EQ(Lines(*label), lines) << c.name;
        }
        // All of it inside the label: no line wider, no line below its bottom.
        EXPECT_LE(label->x() + label->width(), box->width()) << c.name;
        // Neither a word cut off at the right nor a last line cut off at the bottom may pass: the
        // label must be as wide as its own minimum and as high as the text asks for at the width
        // it really got.
        EXPECT_GE(label->width(), label->minimumSizeHint().width()) << c.name;
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << c.name;
        EXPECT_LE(label->sizeHint().width(), std::max(label->width(), metrics.horizontalAdvance(c.text))) << c.name;
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label));
        ASSERT_NE(shown, nullptr);
        // The name is held against the text as given, so line breaks or other characters added to
        // make the long word fit would show up as a difference.
        EXPECT_EQ(shown->text(QAccessible::Name), c.text) << c.name;
    }
}

TEST(MakeErrorBox, ClosesOnEscapeAndOnAltF4)
{
    // A braced list in a range-for needs one common type, hence the explicit QKeyCombination
    // around the plain Escape key; Qt::ALT | Qt::Key_F4 already is one.
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), Qt::ALT | Qt::Key_F4}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        const auto box = ShownBox(QStringLiteral("Vistrel"), QStringLiteral("x."));
        // The key goes straight to the box, so no window manager turns Alt+F4 into a close
        // request: the box must act on both keys itself.
        QTest::keyClick(box.get(), key.key(), key.keyboardModifiers());
        EXPECT_FALSE(box->isVisible());
        // Leaving by key has to count as pressing OK, so that a caller who asks for the clicked
        // button gets OK and not null.
        EXPECT_EQ(box->clickedButton(), box->button(QMessageBox::Ok));
    }
}

TEST(MakeErrorBox, WithoutAnOwnerOpensCentredOnThePrimaryMonitorAndNoWiderThanIt)
{
    // Inside the toolkit's one offscreen screen (800 x 600), whose own frame of
    // two pixels must fit too, so that nothing moves the box back.
    const QRect monitor(50, 50, 500, 400);
    const ScreenValue primary(Screen().PrimaryScreen, monitor);
    struct Case {
        const char* name;
        QString caption;
    };
    // 224 characters ask for far more than the monitor's 500 pixels, so the width the caption
    // wants has to give way to the monitor.
    const std::array<Case, 2> cases{{
        {"a short caption", QStringLiteral("Vistrel")},
        {"a caption of 224 characters", QStringLiteral("V") + QString(223, u'x')},
    }};
    for (const Case& c : cases) {
        const auto box = ShownBox(c.caption, QStringLiteral("x."));
        EXPECT_LE(box->width(), monitor.width()) << c.name;
        EXPECT_EQ(box->geometry().topLeft(), CentredFramePosition(monitor, box->size(), Screen().DesktopRect))
            << c.name;
        const auto* ok = box->findChild<QPushButton*>();
        ASSERT_NE(ok, nullptr);
        // The point at x = width lies just past the button's last pixel. Mapped into the box it
        // may equal the box's width but not exceed it, or part of the button would be cut off in
        // the narrowed box.
        EXPECT_LE(ok->mapTo(box.get(), QPoint(ok->width(), 0)).x(), box->width()) << c.name;
    }
}

} // namespace
