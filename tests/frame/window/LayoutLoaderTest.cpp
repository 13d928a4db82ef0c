// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "QtPrinters.h"
#include "TestForm.h"

#include "frame/controls/Memo.h"
#include "frame/storedlayout/Parser.h"
#include "frame/window/LayoutLoader.h"

#include <QApplication>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <span>
#include <string>

namespace {

std::string Layout(const std::string& body)
{
    return "TTestForm TestForm {\n" + body + "\n}\n";
}

// The text is parsed in full before the loader is called, so a syntax error is thrown with no
// property applied yet.
void Apply(TTestForm& form, const std::string& text)
{
    ApplyLayout(form, layout::Parse(text), form.Binding());
}

// How many pixels of the picture are tinted towards the colour, as the
// smoothed strokes of text drawn in it are.
int PixelsTintedTowards(QWidget& widget, QColor colour)
{
    // grab() draws the widget without its being shown. The conversion gives each picture the same
    // opaque format.
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Compares how far blue exceeds red in the pixel and in the colour. The product is
            // large only if both lean the same way, and grey pixels give 0. For a colour with a
            // difference of 150, a pixel with 12 counts (1800) and one with 10 does not (1500). A
            // colour whose red and blue differ by 6 or less never counts, since 6 * 255 is 1530.
            count += (c.blue() - c.red()) * (colour.blue() - colour.red()) > 40 * 40;
        }
    return count;
}

// One faulty layout with the place and message expected for it. The text is an owned string
// because Layout() returns a temporary, and lines are counted with the form's header as the first.
struct ErrorCase {
    const char* name;
    std::string text;
    int line, column;
    const char* message;
};

// Each row must fail to load with a layout error at its place that says, in full, what is wrong.
void ExpectErrors(std::span<const ErrorCase> cases)
{
    for (const ErrorCase& c : cases) {
        // A new form for each row: a load that fails halfway may leave controls and values behind,
        // and they must not reach the next row.
        TTestForm form;
        try {
            Apply(form, c.text);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const layout::LayoutError& e) {
            EXPECT_EQ(e.position().line, c.line) << c.name;
            EXPECT_EQ(e.position().column, c.column) << c.name;
            EXPECT_EQ(e.message(), c.message) << c.name;
        }
    }
}

TEST(LayoutLoader, BindsControlsAndHandlersByName)
{
    TTestForm form;
    // Button2 is stored before Button1, so the order of the controls and the binding by name can
    // be told apart. Both buttons share one handler, which leaves the sender as the only way to
    // know which was clicked.
    Apply(form, Layout(R"(  OnCreate: FormCreate
  TButton Button2 {
    Caption: "Second"
    OnClick: Button1Click
  }
  TButton Button1 {
    Caption: "First"
    OnClick: Button1Click
  })"));

    ASSERT_EQ(form.Controls().size(), 2u);
    // The list follows the layout's order, not the order of the numbers in the names.
    EXPECT_EQ(form.Controls()[0], form.Button2);
    EXPECT_EQ(form.Controls()[1], form.Button1);
    EXPECT_EQ(form.Button1->Name(), "Button1");
    EXPECT_EQ(form.Button1->text(), "First");
    EXPECT_EQ(form.Button2->text(), "Second");
    EXPECT_EQ(form.Button1->parentWidget(), &form);
    // A member the layout does not mention stays null.
    EXPECT_EQ(form.Button3, nullptr);

    form.Button1->click();
    form.Button2->click();
    // The creation handler runs here and not during loading: its call is the third and last, after
    // the two clicks.
    form.RunCreationHandler();
    ASSERT_EQ(form.Calls.size(), 3u);
    EXPECT_EQ(form.Calls[0].handler, "Button1Click");
    EXPECT_EQ(form.Calls[0].sender, form.Button1);
    EXPECT_EQ(form.Calls[1].handler, "Button1Click");
    EXPECT_EQ(form.Calls[1].sender, form.Button2);
    EXPECT_EQ(form.Calls[2].handler, "FormCreate");
    EXPECT_EQ(form.Calls[2].sender, &form);
}

TEST(LayoutLoader, AppliesPropertiesInStoredOrder)
{
    struct Case {
        const char* properties;
        int left;
        unsigned anchors;
        bool parentFont;
    };
    // The later property wins wherever two touch the same state. Aligning to the top sets the
    // anchors to left, top and right, so a stored set survives only when it comes after. Likewise
    // a font height of the control's own switches ParentFont off, and ParentFont: true switches it
    // on again.
    constexpr std::array<Case, 5> cases{{
        {"Align: alTop\n Anchors: [akLeft]", 0, akLeft, true},
        {"Anchors: [akLeft]\n Align: alTop", 0, akLeft | akTop | akRight, true},
        {"Left: 5\n Left: 9", 9, akLeft | akTop, true},
        {"Font.Height: -20\n ParentFont: true", 0, akLeft | akTop, true},
        {"ParentFont: true\n Font.Height: -20", 0, akLeft | akTop, false},
    }};
    for (const Case& c : cases) {
        TTestForm form;
        // Left: 0 goes before each row's properties, so the row with two more values of Left must
        // end on its last, 9.
        Apply(form, Layout(std::string("TButton Button1 {\n Left: 0\n") + c.properties + "\n}"));
        EXPECT_EQ(form.Button1->Left(), c.left) << c.properties;
        EXPECT_EQ(form.Button1->Anchors(), c.anchors) << c.properties;
        EXPECT_EQ(form.Button1->ParentFont(), c.parentFont) << c.properties;
    }
}

TEST(LayoutLoader, WindowKeepsItsStoredPlaceForConstruction)
{
    struct Case {
        const char* properties;
        QSize size;
    };
    // The first two rows swap Left and Top, and the third stores Left twice, so neither order nor
    // repetition may spoil the pair. The last row adds a size, which must reach the form along
    // with the place.
    constexpr std::array<Case, 4> cases{{
        {"Left: 394\n Top: 186", {100, 30}},
        {"Top: 186\n Left: 394", {100, 30}},
        {"Left: 1\n Left: 394\n Top: 186", {100, 30}},
        {"Left: 394\n Top: 186\n Width: 300\n Height: 200", {300, 200}},
    }};
    for (const Case& c : cases) {
        TTestForm form;
        // Gives the form a known size, so the rows that store none can show that loading left it
        // alone.
        form.resize(100, 30);
        Apply(form, Layout(c.properties));
        // The stored place is read back from the form's designed position, not from where the
        // hidden window happens to be.
        EXPECT_EQ(form.DesignedPosition(), QPoint(394, 186)) << c.properties;
        EXPECT_EQ(form.size(), c.size) << c.properties;
        EXPECT_FALSE(form.isVisible()) << c.properties;
    }
}

TEST(LayoutLoader, UnstoredPropertiesKeepTheClassDefaults)
{
    TTestForm form;
    // Stores one property for the window and one for the button, so what is checked below, apart
    // from the border icons, comes from the classes.
    Apply(form, Layout(R"(  BorderIcons: [biSystemMenu]
  TButton Button1 {
    Caption: "Button1"
  })"));

    EXPECT_EQ(form.BorderIcons(), unsigned(biSystemMenu));
    EXPECT_EQ(form.Position(), poDefaultPosOnly);
    EXPECT_EQ(form.WindowState(), wsNormal);
    EXPECT_EQ(form.Caption(), "");
    EXPECT_EQ(form.Font().Name(), "Tahoma");
    EXPECT_EQ(form.Font().Height(), -11);
    EXPECT_FALSE(form.isVisible());

    EXPECT_EQ(form.Button1->Align(), alNone);
    EXPECT_EQ(form.Button1->Anchors(), akLeft | akTop);
    EXPECT_TRUE(form.Button1->TabStop());
    EXPECT_TRUE(form.Button1->ParentFont());
    // The button stores no font, so it must end up with the very font of the window.
    EXPECT_EQ(form.Button1->font(), form.font());
}

TEST(LayoutLoader, ReportsEachErrorWhereItStands)
{
    const std::array<ErrorCase, 15> cases{{
        {"unknown class", Layout("  TLabel Label1 {\n  }"), 2, 3, "クラス 'TLabel' が見つかりません"},
        {"unknown window property", Layout("  Colour: clBtnFace"), 2, 3, "TTestForm にプロパティ 'Colour' がありません"},
        {"unknown control property", Layout("  TButton Button1 {\n    Text: \"Go\"\n  }"), 3, 5,
         "TButton にプロパティ 'Text' がありません"},
        {"wrong value kind", Layout("  ClientWidth: \"wide\""), 2, 16, "'ClientWidth' には数値が必要です (文字列が指定されています)"},
        {"identifier for a set", Layout("  BorderIcons: biSystemMenu"), 2, 16,
         "'BorderIcons' には集合が必要です (識別子が指定されています)"},
        {"unknown window handler", Layout("  OnCreate: FormDestroy"), 2, 13, "TTestForm にハンドラ 'FormDestroy' がありません"},
        {"unknown control handler", Layout("  TButton Button1 {\n    OnClick: Button9Click\n  }"), 3, 14,
         "TTestForm にハンドラ 'Button9Click' がありません"},
        {"unknown enumeration identifier", Layout("  Position: poCentre"), 2, 13,
         "'poCentre' はこのプロパティの値として無効です"},
        {"unknown set member", Layout("  TButton Button1 {\n    Anchors: [akLeft, akSideways]\n  }"), 3, 14,
         "'akSideways' はこのプロパティの値として無効です"},
        {"member of the wrong class", Layout("  TTestPaintBox Button1 {\n  }"), 2, 3,
         "TTestForm に TTestPaintBox 型のメンバ 'Button1' がありません"},
        {"dotted path on a non-object", Layout("  Caption.Text: \"x\""), 2, 3, "'Caption' にプロパティ 'Text' がありません"},
        {"unknown property of a sub-object", Layout("  Font.Size: 8"), 2, 3,
         "TFont にプロパティ 'Font.Size' がありません"},
        {"sub-object without a property", Layout("  Font: clRed"), 2, 3,
         "'Font' にはプロパティの指定が必要です ('Font.Name' など)"},
        {"two controls of one name", Layout("  TButton Button1 {\n  }\n  TButton Button1 {\n  }"), 4, 3,
         "'Button1' という名前のコントロールが既にあります"},
        {"layout of another class", "TForm1 Form1 {\n}\n", 1, 1,
         "このレイアウトはクラス 'TForm1' のもので、'TTestForm' のものではありません"},
    }};
    ExpectErrors(cases);
}

TEST(LayoutLoader, RefusesNumbersOutsideWhatTheFrameCanHonour)
{
    const auto button = [](const std::string& property) { return Layout("  TButton Button1 {\n    " + property + "\n  }"); };
    // Several rows lie one step outside a limit: 2049 for a font height, 32768 for a size or
    // place, 0 for a resolution. Places may be negative but sizes may not, and a tab order may go
    // down to -1. A font's height and a control's height have different ranges, though the message
    // calls both 'Height'.
    const std::array<ErrorCase, 16> cases{{
        {"no resolution", Layout("  PixelsPerInch: 0"), 2, 18, "'PixelsPerInch' には 1 以上の値が必要です (0 が指定されています)"},
        {"negative resolution", Layout("  PixelsPerInch: -96"), 2, 18,
         "'PixelsPerInch' には 1 以上の値が必要です (-96 が指定されています)"},
        {"no text height", Layout("  TextHeight: 0"), 2, 15, "'TextHeight' には 1 以上の値が必要です (0 が指定されています)"},
        {"negative text height", Layout("  TextHeight: -13"), 2, 15,
         "'TextHeight' には 1 以上の値が必要です (-13 が指定されています)"},
        {"lowest font height", Layout("  Font.Height: -2147483648"), 2, 16,
         "'Height' には -2048 から 2048 までの値が必要です (-2147483648 が指定されています)"},
        {"font just too small", Layout("  Font.Height: -2049"), 2, 16,
         "'Height' には -2048 から 2048 までの値が必要です (-2049 が指定されています)"},
        {"font just too tall", button("Font.Height: 2049"), 3, 18,
         "'Height' には -2048 から 2048 までの値が必要です (2049 が指定されています)"},
        {"highest control height", button("Height: 2147483647"), 3, 13,
         "'Height' には 0 から 32767 までの値が必要です (2147483647 が指定されています)"},
        {"negative width", button("Width: -1"), 3, 12,
         "'Width' には 0 から 32767 までの値が必要です (-1 が指定されています)"},
        {"left just too far right", button("Left: 32768"), 3, 11,
         "'Left' には -32768 から 32767 までの値が必要です (32768 が指定されています)"},
        {"top just too far up", button("Top: -32769"), 3, 10,
         "'Top' には -32768 から 32767 までの値が必要です (-32769 が指定されています)"},
        {"window too wide", Layout("  ClientWidth: 32768"), 2, 16,
         "'ClientWidth' には 0 から 32767 までの値が必要です (32768 が指定されています)"},
        {"window of negative height", Layout("  ClientHeight: -1"), 2, 17,
         "'ClientHeight' には 0 から 32767 までの値が必要です (-1 が指定されています)"},
        {"window too tall", Layout("  Height: 100000"), 2, 11,
         "'Height' には 0 から 32767 までの値が必要です (100000 が指定されています)"},
        {"window placed too far left", Layout("  Left: -40000"), 2, 9,
         "'Left' には -32768 から 32767 までの値が必要です (-40000 が指定されています)"},
        {"tab order before the first", button("TabOrder: -2"), 3, 15,
         "'TabOrder' には -1 から 32767 までの値が必要です (-2 が指定されています)"},
    }};
    ExpectErrors(cases);
}

TEST(LayoutLoader, ChecksIgnoredValuesAndRefusesWhatTheFrameCannotHonour)
{
    // Having no effect does not exempt a property from checks. The creation order must be a
    // boolean and false, the character set a known identifier, and the explicit bounds numbers.
    const std::array<ErrorCase, 5> cases{{
        {"the old creation order", Layout("  OldCreateOrder: true"), 2, 19, "'OldCreateOrder' はここでは false でなければなりません"},
        {"a creation order that is no switch", Layout("  OldCreateOrder: 0"), 2, 19,
         "'OldCreateOrder' には真偽値が必要です (数値が指定されています)"},
        {"an unknown character set", Layout("  Font.Charset: KLINGON_CHARSET"), 2, 17,
         "'KLINGON_CHARSET' はこのプロパティの値として無効です"},
        {"a character set by number", Layout("  Font.Charset: 1"), 2, 17,
         "'Font.Charset' には識別子が必要です (数値が指定されています)"},
        {"explicit bounds as text", Layout("  TButton Button1 {\n    ExplicitTop: \"33\"\n  }"), 3, 18,
         "'ExplicitTop' には数値が必要です (文字列が指定されています)"},
    }};
    ExpectErrors(cases);
}

TEST(LayoutLoader, IgnoredValuesChangeNothing)
{
    // The same button text goes into both forms, so the ignored properties are the only difference
    // between them.
    const std::string button = "Left: 8\n Top: 3\n Width: 75\n Height: 25\n Align: alBottom";
    TTestForm plain;
    Apply(plain, Layout("  ClientWidth: 200\n  ClientHeight: 100\n  TButton Button1 {\n" + button + "\n  }"));
    TTestForm stored;
    Apply(stored, Layout("  ClientWidth: 200\n  ClientHeight: 100\n  OldCreateOrder: false\n"
                         "  Font.Charset: SHIFTJIS_CHARSET\n  TButton Button1 {\n" + button +
                         "\n ExplicitLeft: -5\n ExplicitTop: 33\n ExplicitWidth: 396\n ExplicitHeight: 234\n  }"));
    for (TTestForm* form : {&plain, &stored}) {
        // Both forms are arranged before they are compared, so an explicit bound that took part in
        // aligning to the bottom would show in the geometry.
        form->Realign();
        form->RunCreationHandler();
    }
    EXPECT_EQ(stored.Button1->geometry(), plain.Button1->geometry());
    EXPECT_EQ(stored.Button1->Anchors(), plain.Button1->Anchors());
    EXPECT_EQ(stored.font(), plain.font());
    EXPECT_EQ(stored.Button1->font(), plain.Button1->font());
}

TEST(LayoutLoader, ValuesAtTheEdgesOfTheirRangesScaleAndArrangeSafely)
{
    struct Case {
        const char* name;
        const char* window;
        const char* button;
        int pixelsPerInch;
    };
    // Each row combines values the loader accepts but that are hard on later arithmetic. In the
    // first, going from 1 to 480 pixels per inch is a factor of 480, which by itself would take a
    // Left of 32767 to 15728160. Others try the largest divisor, the lowest places and heights of
    // zero.
    constexpr std::array<Case, 4> cases{{
        {"smallest divisors", "PixelsPerInch: 1\n TextHeight: 1\n Font.Height: -2048", "Left: 32767\n Width: 32767",
         480},
        {"largest sizes", "ClientWidth: 32767\n ClientHeight: 32767\n TextHeight: 2147483647",
         "Left: -32768\n Top: -32768\n Width: 32767\n Height: 32767\n Anchors: [akRight, akBottom]", 96},
        {"largest cell height", "Font.Height: 2048\n PixelsPerInch: 2147483647", "Font.Height: -2048\n Top: 32767", 1},
        {"no font height", "Font.Height: 0\n TextHeight: 1", "Height: 0\n Width: 0\n Align: alClient", 96},
    }};
    for (const Case& c : cases) {
        TTestForm form;
        Apply(form, Layout(std::string(c.window) + "\n TButton Button1 {\n" + c.button + "\n}"));
        form.ScaleForResolution(c.pixelsPerInch);
        form.Realign();
        // Shrinks the form after scaling and arranging. By plain arithmetic, a right-anchored
        // button at -32768 in a form going from 32767 to 10 wide would move on to -65525.
        form.resize(10, 10);
        const QRect bounds = form.Button1->geometry();
        // Tighter than what may be stored: a Left of -32768 is accepted on loading, but must end
        // no further out than -32767.
        EXPECT_LE(std::abs(bounds.left()), 32767) << c.name;
        EXPECT_LE(std::abs(bounds.top()), 32767) << c.name;
        EXPECT_LE(form.width(), 32767) << c.name;
        EXPECT_LE(std::abs(form.Font().Height()), 2048) << c.name;
    }
}

TEST(LayoutLoader, EveryStageReportsTheOneErrorType)
{
    struct Case {
        const char* stage;
        std::string text;
        const char* what;
    };
    // The first text fails while characters are read, the second where a colon is missing, the
    // third only when the value is applied. A caller can catch one type for all three and show
    // what(), which starts with the place.
    const std::array<Case, 3> cases{{
        {"lexer", Layout("  Caption: \"Form1\n"), "2:12: 文字列が閉じられていません"},
        {"parser", Layout("  Caption \"Form1\""), "2:11: ':' またはインスタンス名 が必要ですが、'\"Form1\"' があります"},
        {"loader", Layout("  OldCreateOrder: true"), "2:19: 'OldCreateOrder' はここでは false でなければなりません"},
    }};
    for (const Case& c : cases) {
        TTestForm form;
        try {
            Apply(form, c.text);
            ADD_FAILURE() << c.stage << ": no error";
        } catch (const layout::LayoutError& e) {
            EXPECT_STREQ(e.what(), c.what) << c.stage;
        }
    }
}

TEST(LayoutLoader, WindowFontColourIsTheTextColourOfControlsThatUseIt)
{
    // Read from the running palette, so the test does not depend on one colour scheme.
    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    TTestForm form;
    // Button1 takes the window's font colour and Button2 stores its own, so one load shows both.
    Apply(form, Layout("  ClientWidth: 200\n  ClientHeight: 100\n  Font.Color: clHighlight\n"
                       "  TButton Button1 {\n Left: 8\n Top: 3\n Width: 75\n Height: 25\n Caption: \"Button1\"\n  }\n"
                       "  TButton Button2 {\n Left: 8\n Top: 40\n Width: 75\n Height: 25\n Caption: \"Button2\"\n"
                       "    Font.Color: clWindowText\n  }"));
    // Created after loading, so it has to pick up the colour from a window that already has it. It
    // must be declared after the form: it is then destroyed first and leaves its parent, which
    // would otherwise delete an object on the stack.
    TMemo memo(&form);
    memo.setGeometry(100, 0, 100, 100);
    memo.Lines().SetStrings({"Memo1"});

    // Buttons draw their text with the ButtonText role and the memo with Text, so each is asked
    // for its own.
    EXPECT_EQ(form.Button1->palette().color(QPalette::ButtonText), highlight);
    EXPECT_EQ(memo.palette().color(QPalette::Text), highlight);
    // The palette only says which colour is meant; the pixels show that the text was drawn in it.
    // Smoothed edges vary, hence a low bound rather than an exact count.
    EXPECT_GT(PixelsTintedTowards(*form.Button1, highlight), 10);
    EXPECT_GT(PixelsTintedTowards(memo, highlight), 10);
    // A control with a font of its own keeps its own colour.
    EXPECT_EQ(form.Button2->palette().color(QPalette::ButtonText),
              QGuiApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(PixelsTintedTowards(*form.Button2, highlight), 0);
}

TEST(LayoutLoader, ParentFontBringsBackTheWindowsTextColour)
{
    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    TTestForm form;
    // The button's own colour comes first and ParentFont after it, so the switch has a colour to
    // undo.
    Apply(form, Layout("  Font.Color: clHighlight\n"
                       "  TButton Button1 {\n    Font.Color: clWindowText\n    ParentFont: true\n  }"));
    EXPECT_EQ(form.Button1->palette().color(QPalette::ButtonText), highlight);
}

TEST(LayoutLoader, WindowInTheSystemsTextColourLeavesTheDesktopsColoursAlone)
{
    // A palette of its own would keep the window's text from following a new desktop scheme.
    TTestForm form;
    // The highlight colour is applied first, so the system's text colour after it must undo a
    // palette already set, not just avoid setting one.
    Apply(form, Layout("  Font.Color: clHighlight\n  Font.Color: clWindowText\n  TButton Button1 {\n  }"));
    // Qt sets this attribute on a widget given a palette of its own and clears it when that
    // palette is reset to an empty one.
    EXPECT_FALSE(form.testAttribute(Qt::WA_SetPalette));
    EXPECT_FALSE(form.Button1->testAttribute(Qt::WA_SetPalette));
    // With nothing set along the way, the button shows the application's own button text colour.
    EXPECT_EQ(form.Button1->palette().color(QPalette::ButtonText),
              QGuiApplication::palette().color(QPalette::ButtonText));
}

} // namespace
