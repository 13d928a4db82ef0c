// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "ProgramTest.h"
#include "frame/controls/Memo.h"
#include "quillon/Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGlyphRun>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextLine>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives the text box of a real program window with synthesized keys, clicks, clipboard data and
// stored properties, then judges it by its state, its text layout or its rendered pixels. The
// fixture builds the form, waits until the window is active and leaves the focus on the button, so
// a test that needs the caret or a selection in the box moves the focus there first. Picture
// comparisons rest on a caret that does not flash and on an unselected twin box of the same size
// and text. Loops put back whatever an earlier case may have changed before they run the next one.
QImage Picture(QWidget& widget)
{
    // One fixed, opaque pixel format lets two grabs be compared with == and lets PixelsOf match
    // colours without alpha getting in the way.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts exact matches, so the blended pixels at the soft edges of letters are left out; callers
// therefore test against a lower bound and not an exact number.
int PixelsOf(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

// Sets Lines.Strings the way the layout loader does: through the property tables.
void StoreLines(TMemo& memo, const std::vector<std::string>& lines)
{
    // A list of strings names no event handler, so any lookup is an error; the exception makes the
    // test fail instead of letting a stray lookup pass.
    struct NoHandlers : HandlerResolver {
        TNotifyEvent Handler(const layout::Value& name) const override
        {
            throw layout::LayoutError(name.position, "no handlers here");
        }
    };
    // Lines is a nested object: its entry leads to a second property table, where Strings is
    // found, and subObjectOf later turns the memo into the object that this table applies to.
    const PropertySet::Entry* linesEntry = TMemo::Properties().Find("Lines");
    // A failed ASSERT leaves this helper but not the test that called it, which then goes on with
    // the old text and fails its own checks.
    ASSERT_NE(linesEntry, nullptr);
    ASSERT_NE(linesEntry->subObject, nullptr);
    const PropertySet::Entry* strings = linesEntry->subObject->Find("Strings");
    ASSERT_NE(strings, nullptr);
    ASSERT_EQ(strings->kind, layout::ValueKind::StringList);
    layout::Value value;
    value.kind = layout::ValueKind::StringList;
    value.items = lines;
    strings->apply(linesEntry->subObjectOf(memo), value, NoHandlers());
}

// Quillon's own window, built from its stored layout: a button above a text box
// that holds the stored line "Memo1"; the window is active and the button has the focus.
class MemoTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // A steady insertion point, so that two pictures of a focused box compare equal.
        QApplication::setCursorFlashTime(0);
        // Form1 is a global that this call is expected to fill in; the check below confirms it
        // before the members are read. A fatal failure in SetUp keeps the test body from running.
        Application->CreateForm(Form1);
        ASSERT_NE(Form1, nullptr);
        window_ = Form1;
        button_ = Form1->Button1;
        memo_ = Form1->Memo1;
        window_->show();
        window_->activateWindow();
        // Activation is asynchronous, and hasFocus() is true only in an active window, so the
        // focus is set after the wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
        button_->setFocus();
    }

    void SelectFirstLine()
    {
        memo_->setFocus(Qt::TabFocusReason);
        QTextCursor cursor = memo_->textCursor();
        cursor.setPosition(0);
        // KeepAnchor holds the anchor at 0 while the position moves to 5, which selects the five
        // letters of "Memo1" but not the line break after them.
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        // textCursor() returned a copy, so the selection takes effect in the box only when the
        // cursor is set back.
        memo_->setTextCursor(cursor);
    }

    // The same box with the same text and nothing selected, out of sight and
    // out of the focus chain: what the box must look like without its selection.
    TMemo& Twin()
    {
        // The window is the parent and owns the twin, so nothing here deletes it.
        auto* twin = new TMemo(window_);
        // Images of different sizes never compare equal, so the twin takes the box's width and
        // height.
        twin->SetBounds(0, 200, memo_->width(), memo_->height());
        twin->Lines().SetStrings({"Memo1"});
        // Without this, Tab could stop at the twin, and the tests that step between the button and
        // the box would land in the wrong place.
        twin->setFocusPolicy(Qt::NoFocus);
        twin->show();
        return *twin;
    }

    // Borrowed from the form that SetUp creates; the fixture deletes none of them.
    TForm1* window_ = nullptr;
    TButton* button_ = nullptr;
    TMemo* memo_ = nullptr;
};

TEST_F(MemoTest, KeepsTheDefaultsOfAPlainMultiLineTextBox)
{
    EXPECT_EQ(memo_->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo_->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_EQ(memo_->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo_->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(memo_->tabChangesFocus());
    EXPECT_FALSE(memo_->isReadOnly());
    // Zero means no limit on the number of lines.
    EXPECT_EQ(memo_->maximumBlockCount(), 0);
    EXPECT_EQ(memo_->document()->defaultTextOption().alignment(), Qt::AlignLeft);
    EXPECT_EQ(memo_->frameShape(), QFrame::StyledPanel);
    EXPECT_EQ(memo_->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(memo_->frameWidth(), 2);
    EXPECT_EQ(memo_->contextMenuPolicy(), Qt::DefaultContextMenu);
    EXPECT_EQ(memo_->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(memo_->font(), window_->font());
    EXPECT_EQ(memo_->viewport()->backgroundRole(), QPalette::Base);
}

TEST_F(MemoTest, StoredLinesReplaceTheTextAndLeaveTheInsertionPointAfterThem)
{
    struct Case {
        std::vector<std::string> lines;
        QString text;
        int position;
        int lineCount;
    };
    // Each stored line ends in a break, so a text with lines has one more, empty line at its end.
    // For "a", "" and "bc" that is 2 + 1 + 3 = 6 characters in 4 lines, with the caret at 6.
    // Positions count QString units and not bytes: three Japanese letters and a break give 4.
    const std::array cases{
        Case{{"Memo1"}, "Memo1\n", 6, 2},
        Case{{}, "", 0, 1},
        Case{{"a", "", "bc"}, "a\n\nbc\n", 6, 4},
        Case{{"日本語"}, "日本語\n", 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Text that is already there shows whether storing replaces or appends, and the undo check
        // below shows that it cannot be brought back.
        memo_->setPlainText("text typed before");
        StoreLines(*memo_, c.lines);
        EXPECT_EQ(memo_->toPlainText(), c.text);
        EXPECT_EQ(memo_->blockCount(), c.lineCount);
        EXPECT_EQ(memo_->textCursor().position(), c.position);
        EXPECT_FALSE(memo_->textCursor().hasSelection());
        EXPECT_FALSE(memo_->document()->isUndoAvailable());
    }
}

TEST_F(MemoTest, TabFromTheButtonEntersAtTheStartOfTheEmptySecondLine)
{
    QTest::keyClick(button_, Qt::Key_Tab);
    ASSERT_TRUE(memo_->hasFocus());
    EXPECT_EQ(memo_->textCursor().blockNumber(), 1);
    EXPECT_EQ(memo_->textCursor().positionInBlock(), 0);
    EXPECT_FALSE(memo_->textCursor().hasSelection());
    // Typing proves that entering by Tab selected nothing: a selected "Memo1" would have been
    // replaced.
    QTest::keyClicks(memo_, "typed");
    EXPECT_EQ(memo_->toPlainText(), "Memo1\ntyped");
}

TEST_F(MemoTest, TabKeysMoveTheFocusAndAreNeverTyped)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool buttonShown;
        bool focusStays;
    };
    // Qt normally reports Shift+Tab as Key_Backtab, but Key_Tab with Shift held must work too.
    // With two focus stops, forward and backward both end at the button.
    constexpr std::array cases{
        Case{"Tab", Qt::Key_Tab, Qt::NoModifier, true, false},
        Case{"Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier, true, false},
        Case{"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, true, false},
        Case{"Ctrl+Tab, left to the box", Qt::Key_Tab, Qt::ControlModifier, true, true},
        Case{"Tab with nowhere else to go", Qt::Key_Tab, Qt::NoModifier, false, true},
        Case{"Shift+Tab with nowhere else to go", Qt::Key_Tab, Qt::ShiftModifier, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every case, since hiding the button is what leaves the box as the sole focus
        // stop.
        button_->setVisible(c.buttonShown);
        memo_->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(memo_->hasFocus());
        QTest::keyClick(memo_, c.key, c.modifiers);
        EXPECT_EQ(memo_->hasFocus(), c.focusStays);
        EXPECT_EQ(button_->hasFocus(), !c.focusStays);
        EXPECT_EQ(memo_->toPlainText(), "Memo1\n");
    }
}

TEST_F(MemoTest, EnterInsertsALineBreakWithShiftOrCtrlHeldToo)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        for (const Qt::KeyboardModifiers held : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                                 Qt::KeyboardModifiers(Qt::ControlModifier)}) {
            SCOPED_TRACE(testing::Message() << key << " with " << held.toInt());
            // Resets the text and puts the caret on the empty second line, where "ab" is then
            // typed.
            memo_->Lines().SetStrings({"Memo1"});
            memo_->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(memo_, "ab");
            QTest::keyClick(memo_, key, held);
            QTest::keyClicks(memo_, "c");
            // A paragraph break, not the line separator U+2028.
            EXPECT_EQ(memo_->toPlainText(), "Memo1\nab\nc");
            // toPlainText() turns U+2028 into a newline as well, so the text alone cannot tell the
            // two apart. A separator would leave 2 blocks here, a paragraph break makes 3.
            EXPECT_EQ(memo_->document()->blockCount(), 3);
        }
    }
}

TEST_F(MemoTest, LongLinesWrapAtTheBoxWidthAndNeverScrollSideways)
{
    struct Case {
        const char* name;
        QString text;
        bool breaksAfterSpaces;
    };
    const std::array cases{
        Case{"words", QString("wrapping words ").repeated(30), true},
        Case{"one word wider than the box", QString("x").repeated(400), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memo_->setPlainText(c.text);
        // Starting from 0, the first width must give at least one row, and the narrower second
        // width must give more rows than the first.
        int linesBefore = 0;
        for (const int width : {284, 120}) {
            memo_->SetWidth(width);
            const QTextBlock block = memo_->document()->firstBlock();
            // Called for its side effect: the plain text layout lays a block out on demand, and
            // without this the rows read below could be missing or belong to the former width.
            memo_->document()->documentLayout()->blockBoundingRect(block);
            const QTextLayout& layout = *block.layout();
            EXPECT_GT(layout.lineCount(), linesBefore);
            linesBefore = layout.lineCount();
            for (int i = 0; i < layout.lineCount(); ++i) {
                const QTextLine line = layout.lineAt(i);
                EXPECT_LE(line.naturalTextWidth(), memo_->viewport()->width());
                const bool last = i == layout.lineCount() - 1;
                if (c.breaksAfterSpaces && !last) {
                    // A row that ends in a space was broken between words; the last row ends with
                    // the text and is left out.
                    EXPECT_EQ(c.text.at(line.textStart() + line.textLength() - 1), u' ') << "line " << i;
                }
            }
            // A maximum of 0 leaves no room to scroll sideways, even from code, which a hidden
            // scroll bar alone would not show.
            EXPECT_EQ(memo_->horizontalScrollBar()->maximum(), 0);
        }
    }
}

TEST_F(MemoTest, TypingBelowTheBoxScrollsTheInsertionPointIntoViewWithoutAScrollBar)
{
    memo_->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 20; ++i) {
        QTest::keyClicks(memo_, "line");
        QTest::keyClick(memo_, Qt::Key_Return);
    }
    // The box scrolls by whole lines: the value is the first line in view.
    EXPECT_GT(memo_->verticalScrollBar()->value(), 0);
    // cursorRect() is in viewport coordinates, so it is compared with the viewport's rectangle and
    // not the box's.
    EXPECT_TRUE(memo_->viewport()->rect().contains(memo_->cursorRect()));
    EXPECT_FALSE(memo_->verticalScrollBar()->isVisible());
    EXPECT_FALSE(memo_->horizontalScrollBar()->isVisible());
}

TEST_F(MemoTest, TakesALongTextWhole)
{
    const QString line = QString("0123456789").repeated(5);
    // 50 digits and a break, 4000 times, make 204,000 characters; the last break opens one more,
    // empty block, hence 4001.
    const QString text = (line + u'\n').repeated(4000);
    memo_->Lines().SetStrings({});
    memo_->insertPlainText(text);
    EXPECT_EQ(memo_->toPlainText(), text);
    EXPECT_EQ(memo_->blockCount(), 4001);
}

TEST_F(MemoTest, BackgroundFollowsTheColour)
{
    struct Case {
        TColor colour;
        QPalette::ColorRole role;
    };
    // The second case also shows that the background changes back after another colour was set.
    constexpr std::array cases{Case{clBtnFace, QPalette::Button}, Case{clWindow, QPalette::Base}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        memo_->SetColor(c.colour);
        const QImage picture = Picture(*memo_);
        // Below the text, inside the frame.
        EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() - 5), memo_->palette().color(c.role));
    }
}

TEST_F(MemoTest, SelectionIsHiddenWithoutTheFocusAndShownUnchangedWhenItReturns)
{
    TMemo& twin = Twin();
    // A separate top-level window: activating it takes the focus from the box without any other
    // control of the form receiving it.
    QWidget otherWindow;
    struct Case {
        const char* name;
        std::function<void()> away;
        std::function<void()> back;
    };
    const std::array cases{
        Case{"Tab to the button and back",
             [&] { QTest::keyClick(memo_, Qt::Key_Tab); },
             [&] { QTest::keyClick(button_, Qt::Key_Tab); }},
        Case{"a click on the button, Shift+Tab back",
             [&] { QTest::mouseClick(button_, Qt::LeftButton); },
             [&] { QTest::keyClick(button_, Qt::Key_Tab, Qt::ShiftModifier); }},
        Case{"another window active, then this one again",
             [&] {
                 otherWindow.show();
                 otherWindow.activateWindow();
                 // A failed ASSERT leaves just this lambda; the focus check after away() then
                 // stops the test.
                 ASSERT_TRUE(QTest::qWaitForWindowActive(&otherWindow));
             },
             [&] {
                 window_->activateWindow();
                 ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
             }},
    };
    const QColor highlight = memo_->palette().color(QPalette::Active, QPalette::Highlight);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectFirstLine();
        const QImage selected = Picture(*memo_);
        // Makes sure a selection was visible to begin with; otherwise matching the twin later
        // would prove nothing.
        ASSERT_GT(PixelsOf(selected, highlight), 20);

        c.away();
        ASSERT_FALSE(memo_->hasFocus());
        EXPECT_EQ(Picture(*memo_), Picture(twin));

        c.back();
        ASSERT_TRUE(memo_->hasFocus());
        // The selection is hidden in the drawing alone: anchor and position must come back as 0
        // and 5, still in that order.
        EXPECT_EQ(memo_->textCursor().anchor(), 0);
        EXPECT_EQ(memo_->textCursor().position(), 5);
        EXPECT_EQ(Picture(*memo_), selected);
    }
}

TEST_F(MemoTest, SelectionStaysInViewUnderTheBoxsOwnContextMenu)
{
    SelectFirstLine();
    const QImage selected = Picture(*memo_);
    const QPoint at = memo_->cursorRect().center();
    // A keyboard request carries no mouse position, so the caret's centre is given, in viewport
    // and in screen coordinates.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, memo_->viewport()->mapToGlobal(at));
    // Delivered synchronously, and the menu must still be open when the call returns, because the
    // picture below is taken underneath it.
    QApplication::sendEvent(memo_, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(Picture(*memo_), selected);

    menu->close();
    EXPECT_TRUE(memo_->hasFocus());
    EXPECT_EQ(Picture(*memo_), selected);
}

TEST_F(MemoTest, SelectionStaysHiddenWhenTheColoursChange)
{
    TMemo& twin = Twin();
    // New colours reach the box as they do from a new desktop scheme: as a palette change.
    QPalette scheme = window_->palette();
    scheme.setColor(QPalette::Base, QColor(255, 255, 200));
    scheme.setColor(QPalette::Text, QColor(120, 0, 0));
    // The box and its twin inherit this from their window, so both are redrawn in the new colours.
    window_->setPalette(scheme);

    SelectFirstLine();
    EXPECT_GT(PixelsOf(Picture(*memo_), scheme.color(QPalette::Highlight)), 20);
    button_->setFocus(Qt::TabFocusReason);
    const QImage hidden = Picture(*memo_);
    // Equality with the twin would also hold if both ignored the new scheme, so the new background
    // and text colours are looked for first.
    EXPECT_GT(PixelsOf(hidden, scheme.color(QPalette::Base)), 1000);
    EXPECT_GT(PixelsOf(hidden, scheme.color(QPalette::Text)), 0);
    EXPECT_EQ(hidden, Picture(twin));
}

TEST_F(MemoTest, APasteThatBringsNothingLeavesTheTextAsItWas)
{
    // What the clipboard offers when its owner stopped, refused or went away,
    // or answered with nothing; then a paste that does bring text.
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QByteArray>> formats;
        QString text;
        QString selection;
    };
    // The first three pastes must leave "Memo1" both in place and selected; inserting an empty
    // text would have deleted it. The last replaces the five selected letters and keeps the line
    // break, giving "pasted\n".
    const std::array cases{
        Case{"no formats at all", {}, "Memo1\n", "Memo1"},
        Case{"plain text without data", {{"text/plain", {}}}, "Memo1\n", "Memo1"},
        Case{"only a format the box cannot use", {{"application/octet-stream", "\x01"}}, "Memo1\n", "Memo1"},
        Case{"plain text", {{"text/plain", "pasted"}}, "pasted\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memo_->Lines().SetStrings({"Memo1"});
        SelectFirstLine();
        auto* source = new QMimeData;
        for (const auto& [format, data] : c.formats)
            source->setData(format, data);
        // The clipboard takes ownership of the data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(source);
        QTest::keyClick(memo_, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(memo_->toPlainText(), c.text);
        EXPECT_EQ(memo_->textCursor().selectedText(), c.selection);
    }
}

TEST_F(MemoTest, ParagraphsReadLeftToRightWhateverTheirFirstLetter)
{
    // Each text with the positions of some of its letters in the order they
    // must show from left to right: a right-to-left run still reads right to left.
    struct Case {
        QString text;
        std::vector<int> leftToRight;
    };
    const std::array cases{
        Case{QStringLiteral("\u05D0 abc"), {0, 2, 4}},
        Case{QStringLiteral("abc \u05D0\u05D1"), {0, 5, 4}},
        Case{QStringLiteral("\u05D0\u05D1 c"), {1, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        memo_->setPlainText(c.text);
        const QTextBlock block = memo_->document()->firstBlock();
        // Forces the layout of the block, as its glyphs can be read only once it has been laid
        // out.
        memo_->document()->documentLayout()->blockBoundingRect(block);
        const QTextLayout& layout = *block.layout();
        // Left edges can be compared as one sequence only if all the letters share a row.
        ASSERT_EQ(layout.lineCount(), 1);
        std::vector<qreal> lefts;
        for (const int position : c.leftToRight) {
            const QList<QGlyphRun> glyphs = layout.glyphRuns(position, 1);
            ASSERT_EQ(glyphs.size(), 1) << "letter " << position;
            lefts.push_back(glyphs.first().boundingRect().left());
        }
        EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end())) << testing::PrintToString(lefts);
        // The first of them starts the line.
        EXPECT_LT(lefts.front(), layout.lineAt(0).naturalTextWidth() / 4);
    }
}

} // namespace
