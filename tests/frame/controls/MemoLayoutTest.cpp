// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/Memo.h"
#include "frame/controls/memo/MemoLayout.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <random>

namespace {

// One visual line as the layout holds it.
struct VisualLine {
    int start;
    int length;
    qreal width;
    qreal y;
    // Widths and positions are compared exactly, with no tolerance: a line kept from before an
    // edit must be the very line that a full layout would give.
    bool operator==(const VisualLine&) const = default;
};

std::ostream& operator<<(std::ostream& out, const VisualLine& line)
{
    return out << "{start " << line.start << ", length " << line.length << ", width " << line.width << ", y "
               << line.y << "}";
}

std::vector<VisualLine> VisualLines(QPlainTextEdit& box, int blockNumber)
{
    const QTextBlock block = box.document()->findBlockByNumber(blockNumber);
    // Called for its effect, not its result: the layout may put off a paragraph until its
    // rectangle is asked for, and until then the text layout may hold no lines to read.
    box.document()->documentLayout()->blockBoundingRect(block);
    const QTextLayout& layout = *block.layout();
    std::vector<VisualLine> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        lines.push_back({line.textStart(), line.textLength(), line.naturalTextWidth(), line.y()});
    }
    return lines;
}

// Repeats the words whole until the size is reached, so the text may be longer than asked. With 44
// characters and a size of 20000 it takes 455 rounds and gives 20020.
QString Repeated(const char* words, qsizetype size)
{
    QString text;
    while (text.size() < size)
        text += QString::fromUtf8(words);
    return text;
}

// The memo and the toolkit's own control side by side, in the same font and at
// the same width, each holding the same text and taking the same edits.
class MemoLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        QApplication::setCursorFlashTime(0);
        QFont font("Tahoma");
        font.setPixelSize(11);
        window_.setFont(font);
        window_.resize(700, 400);
        plain_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        plain_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A scroll bar or another frame would take width from the viewport, and the two boxes
        // would then wrap at different places.
        plain_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        plain_->setFrameStyle(memo_->frameStyle());
        // Wrapping and tab settings come from the memo, so that any difference in the lines is due
        // to the layout and not to the options.
        plain_->document()->setDefaultTextOption(memo_->document()->defaultTextOption());
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        // QPlainTextEdit works only with a document layout of this class, so the memo's own layout
        // has to derive from it.
        ASSERT_NE(qobject_cast<QPlainTextDocumentLayout*>(memo_->document()->documentLayout()), nullptr);
    }

    // Runs the step twice, on the memo first. Anything random has to be drawn before the call, or
    // the two boxes would get different edits.
    void ForBoth(const std::function<void(QPlainTextEdit&)>& step)
    {
        step(*memo_);
        step(*plain_);
    }

    void SetTextWithTheCaretInTheMiddle(const QString& text)
    {
        ForBoth([&](QPlainTextEdit& box) {
            box.setPlainText(text);
            QTextCursor middle = box.textCursor();
            middle.setPosition(int(text.size() / 2));
            box.setTextCursor(middle);
        });
    }

    void SetWidth(int width)
    {
        memo_->setGeometry(0, 0, width, 180);
        plain_->setGeometry(0, 200, width, 180);
    }

    // Every visual line of every paragraph, and the caret rectangle at positions through the text.
    void ExpectTheSameLayout()
    {
        // Both assertions come first because the loops below number paragraphs and positions by
        // the memo alone and use them for both boxes.
        ASSERT_EQ(memo_->toPlainText(), plain_->toPlainText());
        ASSERT_EQ(memo_->blockCount(), plain_->blockCount());
        for (int block = 0; block < memo_->blockCount(); ++block) {
            const std::vector<VisualLine> inMemo = VisualLines(*memo_, block);
            const std::vector<VisualLine> inPlain = VisualLines(*plain_, block);
            EXPECT_EQ(inMemo.size(), inPlain.size()) << "paragraph " << block;
            // Finds the first line that differs and reports only that one, as the lines after it
            // usually differ too. If one list is just the start of the other, an iterator is at
            // its end and must not be read; the size check above has then already failed.
            const auto [memoLine, plainLine] = std::mismatch(inMemo.begin(), inMemo.end(), inPlain.begin(), inPlain.end());
            if (memoLine != inMemo.end() && plainLine != inPlain.end())
                ADD_FAILURE() << "paragraph " << block << ", line " << memoLine - inMemo.begin() << ": " << *memoLine
                              << " where the toolkit has " << *plainLine;
        }
        // Once both have laid their paragraphs out (the toolkit may put that off).
        EXPECT_EQ(memo_->document()->documentLayout()->documentSize(),
                  plain_->document()->documentLayout()->documentSize());
        for (int block = 0; block < memo_->blockCount(); ++block)
            EXPECT_EQ(memo_->document()->documentLayout()->blockBoundingRect(memo_->document()->findBlockByNumber(block)),
                      plain_->document()->documentLayout()->blockBoundingRect(plain_->document()->findBlockByNumber(block)))
                << "paragraph " << block;
        // The count includes the separator that ends the last paragraph, so the last valid caret
        // position is one less.
        const int length = memo_->document()->characterCount() - 1;
        // About 38 positions spread over the text: a length of 20000 gives steps of 540. The step
        // is at least 1, or a text shorter than 37 characters would never end the loop.
        for (int position = 0; position <= length; position += std::max(1, length / 37)) {
            QTextCursor inMemo(memo_->document());
            QTextCursor inPlain(plain_->document());
            inMemo.setPosition(position);
            inPlain.setPosition(position);
            // These rectangles are in viewport coordinates, so they also differ if the two boxes
            // are scrolled differently.
            EXPECT_EQ(memo_->cursorRect(inMemo), plain_->cursorRect(inPlain)) << "caret at " << position;
        }
    }

    // The cast is to a reference, so it throws if the memo has any other layout, instead of
    // yielding a null pointer.
    const MemoLayout& Layout() const { return dynamic_cast<const MemoLayout&>(*memo_->document()->documentLayout()); }

    QWidget window_;
    TMemo* memo_ = new TMemo(&window_);
    QPlainTextEdit* plain_ = new QPlainTextEdit(&window_);
};

using Edit = std::function<void(QTextCursor&)>;

// The fraction is taken of the document as it is when the edit runs, so 1.0 is the end even after
// earlier edits. The text is held as a pointer only and must outlive the returned edit, as string
// literals do.
Edit InsertAt(double fraction, const char* text)
{
    return [fraction, text](QTextCursor& cursor) {
        cursor.setPosition(int((cursor.document()->characterCount() - 1) * fraction));
        cursor.insertText(QString::fromUtf8(text));
    };
}

Edit RemoveAt(double fraction, int count)
{
    return [fraction, count](QTextCursor& cursor) {
        cursor.setPosition(int((cursor.document()->characterCount() - 1) * fraction));
        // Selects forward from the place. The end must lie inside the document: QTextCursor
        // refuses a position beyond it and stays put, and nothing would be removed.
        cursor.setPosition(cursor.position() + count, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    };
}

TEST_F(MemoLayoutTest, TheDocumentIsSetUpAsTheToolkitSetsUpItsOwn)
{
    for (QPlainTextEdit* box : {static_cast<QPlainTextEdit*>(memo_), plain_}) {
        // The layout measures text for its paint device, so another device than the viewport could
        // give other widths and other line breaks.
        EXPECT_EQ(box->document()->documentLayout()->paintDevice(), box->viewport());
        EXPECT_EQ(box->document()->defaultFont(), box->font());
    }
    EXPECT_EQ(memo_->document()->documentMargin(), plain_->document()->documentMargin());
    EXPECT_EQ(memo_->document()->isUndoRedoEnabled(), plain_->document()->isUndoRedoEnabled());
}

TEST_F(MemoLayoutTest, BreaksLinesAsTheToolkitsOwnLayoutBeforeAndAfterEachEdit)
{
    const QString words = Repeated("the quick brown fox jumps over the lazy dog ", 20000);
    const QString twoParagraphs = Repeated("first paragraph words ", 3000) + u'\n' + Repeated("second one ", 3000);
    // The run of x covers positions 3000 to 3900 of 5900, so the fractions 0.52 and 0.65 land
    // inside it, near 3068 and 3835. In the doubled text the second run covers 8900 to 9800, and
    // 0.76 lands near 8968. A change of these lengths needs new fractions.
    const QString longWord = Repeated("short words ", 3000) + QString(u'x').repeated(900) + Repeated(" more", 2000);
    const QString rightToLeft = Repeated("latin words שלום עולם גדול and مرحبا بالعالم then ", 12000);
    const QString japanese = Repeated("日本語の文章は空白なしで折り返される。", 9000);
    const QString rightToLeftParagraph = Repeated("שלום עולם with latin words inside גדול ", 15000);
    // The paragraphs have 24, 20020 and 20020 characters, so the fraction 0.4 of the whole, near
    // 16026, falls in the second one.
    const QString longSecond = Repeated("a short first paragraph ", 10) + u'\n' + words + u'\n' + words;
    // Words that never repeat in step, so that the toolkit's cuts fall between
    // all kinds of letters, kerned and not, and lines meet again only by chance.
    QString varied;
    // A fixed seed gives the same text on each run, so a failure can be repeated.
    std::mt19937 random(7);
    const std::array syllables{"ta", "wo", "AV", "ff", "ly", "Te", "r.", "ov", "ke", "y,", "fi", "Wa", "LT", "o"};
    while (varied.size() < 30000) {
        for (int n = 1 + int(random() % 4); n > 0; --n)
            varied += QString::fromLatin1(syllables[random() % syllables.size()]);
        varied += random() % 7 == 0 ? "  " : " ";
    }
    struct Case {
        const char* name;
        QString text;
        int width;
        Edit edit;
        // Whether the memo keeps lines before or after the edit, or those broken
        // anew where the text repeats itself, or lays the paragraph out whole: an
        // edit that splits or joins paragraphs. Either, inside a word longer than
        // a line: the toolkit's cuts there are never taken on trust.
        std::optional<bool> keepsLines;
    };
    const std::array cases{
        Case{"an insert in the middle of a long paragraph", words, 284, InsertAt(0.5, "inserted words "), true},
        Case{"a few characters pasted near the start", words, 284, InsertAt(0.01, "abc"), true},
        Case{"varied words, a letter typed in the middle", varied, 284, InsertAt(0.5, "k"), true},
        Case{"varied words, a word deleted near the start", varied, 200, RemoveAt(0.02, 5), true},
        Case{"varied words in bold, a letter typed in the middle", varied, 284, [](QTextCursor& cursor) {
                 QTextCharFormat bold;
                 bold.setFontWeight(QFont::Bold);
                 cursor.select(QTextCursor::Document);
                 cursor.mergeCharFormat(bold);
                 InsertAt(0.5, "k")(cursor);
             }, true},
        Case{"typing at the end", words, 150, InsertAt(1.0, " and more"), true},
        Case{"a delete that joins two paragraphs", twoParagraphs, 284, RemoveAt(0.5, 1), false},
        Case{"a delete that pulls a word back a line", words, 200, RemoveAt(0.3, 9), true},
        Case{"a word longer than the line, cut into", longWord, 120, InsertAt(0.52, " "), std::nullopt},
        Case{"a word longer than the line, joined", longWord, 284, RemoveAt(0.65, 1), std::nullopt},
        Case{"a word longer than the line, typed into", longWord + longWord, 120, InsertAt(0.76, "y"), true},
        Case{"right-to-left runs inside a paragraph", rightToLeft, 284, InsertAt(0.5, "שלום "), true},
        Case{"Japanese without spaces", japanese, 284, InsertAt(0.5, "挿入"), true},
        Case{"a paragraph made of one line break", words, 284, InsertAt(0.5, "\n"), false},
        Case{"a paragraph that reads right to left", rightToLeftParagraph, 284, InsertAt(0.6, "עוד "), true},
        Case{"an insert in the second of three paragraphs", longSecond, 284, InsertAt(0.4, "more "), true},
        Case{"an insert undone", words, 284, [](QTextCursor& cursor) {
                 // The insert and its undo make up one edit, so the text ends as it began, and the
                 // lines counted afterwards are those kept by the undo.
                 InsertAt(0.7, "words taken back ")(cursor);
                 cursor.document()->undo();
             }, true},
        Case{"a selection of several lines typed over", words, 284, [](QTextCursor& cursor) {
                 cursor.setPosition(12000);
                 // The insertion replaces the selection: 500 characters go and 10 come, so the
                 // lines after it move up by several.
                 cursor.setPosition(12500, QTextCursor::KeepAnchor);
                 cursor.insertText("typed over");
             }, true},
        Case{"the whole paragraph made bold", words, 284, [](QTextCursor& cursor) {
                 QTextCharFormat bold;
                 // Flips the weight instead of setting it, because the edit runs three times on
                 // the same text, and bold merged into bold text would change nothing the second
                 // time.
                 bold.setFontWeight(cursor.charFormat().fontWeight() == QFont::Bold ? QFont::Normal : QFont::Bold);
                 cursor.select(QTextCursor::Document);
                 cursor.mergeCharFormat(bold);
             }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWidth(c.width);
        ForBoth([&](QPlainTextEdit& box) { box.setPlainText(c.text); });
        ExpectTheSameLayout();
        // Again and again: each edit starts from lines that the memo broke itself,
        // the second one after the box was made wider.
        for (int again = 0; again < 3; ++again) {
            // The middle round is 23 pixels wider and the last one is back at the first width, so
            // edits also start from lines broken anew after a change of width.
            SetWidth(c.width + (again == 1 ? 23 : 0));
            ForBoth([&](QPlainTextEdit& box) {
                QTextCursor cursor(box.document());
                c.edit(cursor);
            });
            if (c.keepsLines) {
                // Where MemoLayout::KeepsLines() is false, each case with a stated expectation
                // must report no kept lines; the comparison with the toolkit applies either way.
                // Cases without one are not checked here.
                EXPECT_EQ(Layout().LinesKeptByLastEdit() > 0, *c.keepsLines && MemoLayout::KeepsLines())
                    << Layout().LinesKeptByLastEdit();
            }
            ExpectTheSameLayout();
        }
        // The same lines again at another width, and one pixel wider, which
        // mostly leaves every line where it was.
        SetWidth(c.width + 37);
        ExpectTheSameLayout();
        SetWidth(c.width + 38);
        ExpectTheSameLayout();
    }
}

TEST_F(MemoLayoutTest, SeededEditsAnywhereLeaveTheToolkitsOwnLines)
{
    // Words of kerned and plain pairs, other scripts now and then, and in the
    // second text tabs, whose widths depend on where they lie.
    const std::array pieces{"ta", "wo", "AV", "ff", "ly", "Te", "r.", "ov", "ke", "y,",
                            "fi", "Wa", "LT", "o",  "שלום", "日本", "\t"};
    for (const bool tabs : {false, true}) {
        // Seeded again for each of the two texts, so the second does not depend on how many
        // numbers the first one used.
        std::mt19937 random(11);
        // Relies on the order of the pieces: the 14 Latin ones come first and the tab is last, so
        // dropping one from the count leaves out just the tab. A new piece must keep that order,
        // and a Latin one must also raise the 14 below.
        const std::size_t kinds = pieces.size() - (tabs ? 0 : 1);
        QString text;
        while (text.size() < 60000) {
            // Latin mostly; the other pieces in one word of fifty.
            const std::size_t among = random() % 50 == 0 ? kinds : 14;
            for (int n = 1 + int(random() % 4); n > 0; --n)
                text += QString::fromUtf8(pieces[random() % among]);
            text += random() % 7 == 0 ? "  " : " ";
        }
        for (const int width : tabs ? std::vector{284} : std::vector{284, 150, 431}) {
            SetWidth(width);
            ForBoth([&](QPlainTextEdit& box) { box.setPlainText(text); });
            // Edits build on one another, so once the boxes differ, later rounds would mostly
            // repeat the failure. HasFailure covers the whole test, so the remaining widths make
            // no edits either.
            for (int edit = 0; edit < 20 && !HasFailure(); ++edit) {
                // Place, kind and piece are drawn once, outside ForBoth, so that both boxes take
                // the same edit.
                const double at = double(random() % 1000) / 1000;
                const bool insert = random() % 2 == 0;
                const char* piece = pieces[random() % kinds];
                ForBoth([&](QPlainTextEdit& box) {
                    QTextCursor cursor(box.document());
                    (insert ? InsertAt(at, piece) : RemoveAt(at, 1 + edit % 4))(cursor);
                });
                SCOPED_TRACE(testing::Message() << (tabs ? "with tabs, " : "") << "width " << width << ", edit " << edit);
                ExpectTheSameLayout();
            }
        }
    }
}

TEST_F(MemoLayoutTest, KeysMoveTheCaretAsInTheToolkitsOwnControl)
{
    SetWidth(284);
    const QString text = Repeated("a line of words that wraps, שלום עולם, and again ", 30000);
    SetTextWithTheCaretInTheMiddle(text);
    // Typing and deleting come between the moves, so Up, Down and the page keys also cross lines
    // that were kept or broken anew after an edit. The page keys depend on the height of the box
    // too, which SetWidth makes equal.
    const std::array keys{Qt::Key_X, Qt::Key_Down, Qt::Key_Down, Qt::Key_Backspace, Qt::Key_End, Qt::Key_Up,
                          Qt::Key_PageDown, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_Left, Qt::Key_Y};
    for (const Qt::Key key : keys) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        ForBoth([&](QPlainTextEdit& box) { QTest::keyClick(&box, key); });
        EXPECT_EQ(memo_->textCursor().position(), plain_->textCursor().position());
        // The position alone is not enough: at a wrap the same position can be drawn at the end of
        // one line or the start of the next, and only the rectangle tells them apart.
        EXPECT_EQ(memo_->cursorRect(), plain_->cursorRect());
    }
    ExpectTheSameLayout();
}

TEST_F(MemoLayoutTest, PreeditAndItsCandidatePositionAreTheToolkitsOwn)
{
    SetWidth(284);
    const QString text = Repeated("words to wrap across many lines ", 300000);
    SetTextWithTheCaretInTheMiddle(text);
    // The composition grows key by key, underlined as an input method shows it.
    for (const char* composed : {"n", "に", "にh", "にほ", "にほんご", "日本語"}) {
        SCOPED_TRACE(composed);
        const QString preeditText = QString::fromUtf8(composed);
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        // The format covers the whole composition, and the caret stands at its end. The length of
        // 1 makes the caret visible; with 0 it would be hidden.
        const QList<QInputMethodEvent::Attribute> attributes{
            {QInputMethodEvent::TextFormat, 0, int(preeditText.size()), underlined},
            {QInputMethodEvent::Cursor, int(preeditText.size()), 1, {}},
        };
        ForBoth([&](QPlainTextEdit& box) {
            // The composition is held in the paragraph's text layout and not in the document, so
            // toPlainText does not show it and only the comparison of lines and rectangles can
            // tell whether it was laid out alike.
            QInputMethodEvent preedit(preeditText, attributes);
            QApplication::sendEvent(&box, &preedit);
        });
        EXPECT_EQ(Layout().LinesKeptByLastEdit() > 0, MemoLayout::KeepsLines());
        ExpectTheSameLayout();
        // This rectangle is what an input method is told when it places its list of candidates.
        EXPECT_EQ(memo_->inputMethodQuery(Qt::ImCursorRectangle), plain_->inputMethodQuery(Qt::ImCursorRectangle));
    }
    ForBoth([&](QPlainTextEdit& box) {
        // An event with an empty preedit ends the composition, and its commit string goes into the
        // document. Its three characters move the caret from the middle to the middle plus 3.
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8("日本語"));
        QApplication::sendEvent(&box, &commit);
    });
    ExpectTheSameLayout();
    EXPECT_EQ(memo_->textCursor().position(), text.size() / 2 + 3);
}

TEST_F(MemoLayoutTest, AccessibleLinesAreTheToolkitsOwn)
{
    SetWidth(284);
    const QString text = Repeated("read aloud line by line, עברית too, ", 20000);
    ForBoth([&](QPlainTextEdit& box) { box.setPlainText(text); });
    QAccessibleTextInterface* memo = QAccessible::queryAccessibleInterface(memo_)->textInterface();
    QAccessibleTextInterface* plain = QAccessible::queryAccessibleInterface(plain_)->textInterface();
    ASSERT_NE(memo, nullptr);
    ASSERT_NE(plain, nullptr);
    // The text is a little over 20000 characters, so the offsets are 0, 9973 and 19946: a line at
    // the start, one near the middle and one near the end.
    for (int offset = 0; offset < text.size(); offset += 9973) {
        SCOPED_TRACE(offset);
        // The starting values differ between the two, so if neither interface filled them in, the
        // comparisons below would fail and not pass by chance.
        int memoStart = -1, memoEnd = -1, plainStart = -2, plainEnd = -2;
        const QString memoLine = memo->textAtOffset(offset, QAccessible::LineBoundary, &memoStart, &memoEnd);
        const QString plainLine = plain->textAtOffset(offset, QAccessible::LineBoundary, &plainStart, &plainEnd);
        // Without this, two interfaces that both returned nothing would count as equal.
        EXPECT_FALSE(memoLine.isEmpty());
        EXPECT_EQ(memoLine, plainLine);
        EXPECT_EQ(memoStart, plainStart);
        EXPECT_EQ(memoEnd, plainEnd);
    }
}

} // namespace
