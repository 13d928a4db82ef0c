/*
 * Loads small layout texts into a TTestForm and reads the outcome back from the form, its buttons
 * and its log of handler calls. Layout wraps a body in the form's braces, and Apply parses the
 * whole and binds its names to the form. Tables of faulty texts go through ExpectErrors, which
 * compares the place and wording of the thrown error. Scaling, arranging and the creation handler
 * are separate calls on the form after loading, so the tests that need them make those calls
 * themselves.
 */
#include "QtPrinters.h"
#include "TestForm.h"

#include "frame/controls/Memo.h"
#include "frame/layout/Parser.h"
#include "frame/window/LayoutLoader.h"

#include <QApplication>
#include <QGuiApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <span>
#include <string>

namespace {

using testing::HasSubstr;

std::string Layout(const std::string& body)
{
    return "TTestForm TestForm {\n" + body + "\n}\n";
}

void Apply(TTestForm& form, const std::string& text)
{
    // Errors from the parser and from the loader both leave through here, which lets callers catch
    // either in one place.
    ApplyLayout(form, layout::Parse(text), form.Binding());
}

// How many pixels of the picture are tinted towards the colour, as the
// smoothed strokes of text drawn in it are.
int PixelsTintedTowards(QWidget& widget, QColor colour)
{
    // One fixed pixel format keeps the colour comparison independent of the format the widget was
    // grabbed in.
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The product is positive when pixel and colour lean the same way between red and
            // blue. For a colour whose blue exceeds its red by 200, a pixel needs a difference of
            // 9 (1800 > 1600), as 8 gives just 1600. Grey pixels give 0, and so does every pixel
            // if the colour itself has equal red and blue.
            count += (c.blue() - c.red()) * (colour.blue() - colour.red()) > 40 * 40;
        }
    return count;
}

// Line and column count from 1. The message is a part of the expected text, so a row may give just
// the piece that matters. The text is a std::string because Layout builds it at run time, which is
// why tables of these rows are const and not constexpr.
struct ErrorCase {
    const char* name;
    std::string text;
    int line, column;
    const char* message;
};

// Each row must fail to load with a layout error at its place that says what is wrong.
void ExpectErrors(std::span<const ErrorCase> cases)
{
    for (const ErrorCase& c : cases) {
        // A fresh form for each row, since a layout may have been applied in part before its error
        // was thrown.
        TTestForm form;
        try {
            Apply(form, c.text);
            // Records the failure without leaving the loop, so the remaining rows are still tried.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const layout::LayoutError& e) {
            EXPECT_EQ(e.position().line, c.line) << c.name;
            EXPECT_EQ(e.position().column, c.column) << c.name;
            EXPECT_THAT(e.message(), HasSubstr(c.message)) << c.name;
        }
    }
}

// Button2 stands first in the text, so the order of Controls() is shown to follow the layout and
// not the numbering of the names. Both buttons share one handler, and the recorded sender tells
// their clicks apart. Button3 is missing from the layout and its member stays null.
TEST(LayoutLoader, BindsControlsAndHandlersByName)
{
    TTestForm form;
    Apply(form, Layout(R"(  OnCreate: FormCreate
  TButton Button2 {
    Caption: "Second"
    OnClick: Button1Click
  }
  TButton Button1 {
    Caption: "First"
    OnClick: Button1Click
  })"));

    // Has to stop the test on failure, because the next lines index the list.
    ASSERT_EQ(form.Controls().size(), 2u);
    EXPECT_EQ(form.Controls()[0], form.Button2);
    EXPECT_EQ(form.Controls()[1], form.Button1);
    EXPECT_EQ(form.Button1->Name(), "Button1");
    EXPECT_EQ(form.Button1->text(), "First");
    EXPECT_EQ(form.Button2->text(), "Second");
    EXPECT_EQ(form.Button1->parentWidget(), &form);
    EXPECT_EQ(form.Button3, nullptr);

    form.Button1->click();
    form.Button2->click();
    // The exact count of three calls, with FormCreate last, also shows that loading the layout
    // does not itself run the creation handler.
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
    // Setting one property can change another, so the later line wins. Align: alTop sets the
    // anchors to left, top and right: a following Anchors: [akLeft] replaces them, while an
    // earlier one is lost. In the same way Font.Height turns ParentFont off, and a later
    // ParentFont: true turns it on again. Of two Left lines, 9 replaces 5.
    constexpr std::array<Case, 5> cases{{
        {"Align: alTop\n Anchors: [akLeft]", 0, akLeft, true},
        {"Anchors: [akLeft]\n Align: alTop", 0, akLeft | akTop | akRight, true},
        {"Left: 5\n Left: 9", 9, akLeft | akTop, true},
        {"Font.Height: -20\n ParentFont: true", 0, akLeft | akTop, true},
        {"ParentFont: true\n Font.Height: -20", 0, akLeft | akTop, false},
    }};
    for (const Case& c : cases) {
        TTestForm form;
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
    // The first three rows store no size and must leave the 100 by 30 set below; the last one
    // stores both and gets 300 by 200. The third row shows that a repeated Left counts with its
    // last value.
    constexpr std::array<Case, 4> cases{{
        {"Left: 394\n Top: 186", {100, 30}},
        {"Top: 186\n Left: 394", {100, 30}},
        {"Left: 1\n Left: 394\n Top: 186", {100, 30}},
        {"Left: 394\n Top: 186\n Width: 300\n Height: 200", {300, 200}},
    }};
    for (const Case& c : cases) {
        TTestForm form;
        form.resize(100, 30);
        Apply(form, Layout(c.properties));
        EXPECT_EQ(form.DesignedPosition(), QPoint(394, 186)) << c.properties;
        EXPECT_EQ(form.size(), c.size) << c.properties;
        EXPECT_FALSE(form.isVisible()) << c.properties;
    }
}

TEST(LayoutLoader, UnstoredPropertiesKeepTheClassDefaults)
{
    TTestForm form;
    Apply(form, Layout(R"(  BorderIcons: [biSystemMenu]
  TButton Button1 {
    Caption: "Button1"
  })"));

    // Exact equality: the stored set stands alone and is not merged with other icons.
    EXPECT_EQ(form.BorderIcons(), unsigned(biSystemMenu));
    EXPECT_EQ(form.Position(), poDefaultPosOnly);
    EXPECT_EQ(form.WindowState(), wsNormal);
    // The form's instance name does not serve as a caption when none is stored.
    EXPECT_EQ(form.Caption(), "");
    EXPECT_EQ(form.Font().Name(), "Tahoma");
    EXPECT_EQ(form.Font().Height(), -11);
    EXPECT_FALSE(form.isVisible());

    EXPECT_EQ(form.Button1->Align(), alNone);
    EXPECT_EQ(form.Button1->Anchors(), akLeft | akTop);
    EXPECT_TRUE(form.Button1->TabStop());
    EXPECT_TRUE(form.Button1->ParentFont());
    EXPECT_EQ(form.Button1->font(), form.font());
}

TEST(LayoutLoader, ReportsEachErrorWhereItStands)
{
    // An unknown name is reported where the name starts, a bad value where the value starts. In "
    // ClientWidth: "wide"" the name fills columns 3 to 13, so the value stands at 16. A bad set
    // member is reported at the set's opening bracket, column 14 in the akSideways row, and a
    // dotted path at its first part.
    const std::array<ErrorCase, 15> cases{{
        {"unknown class", Layout("  TLabel Label1 {\n  }"), 2, 3, "unknown class 'TLabel'"},
        {"unknown window property", Layout("  Colour: clBtnFace"), 2, 3, "TTestForm has no property 'Colour'"},
        {"unknown control property", Layout("  TButton Button1 {\n    Text: \"Go\"\n  }"), 3, 5,
         "TButton has no property 'Text'"},
        {"wrong value kind", Layout("  ClientWidth: \"wide\""), 2, 16, "'ClientWidth' takes a number, not a string"},
        {"identifier for a set", Layout("  BorderIcons: biSystemMenu"), 2, 16,
         "'BorderIcons' takes a set, not an identifier"},
        {"unknown window handler", Layout("  OnCreate: FormDestroy"), 2, 13, "TTestForm has no handler 'FormDestroy'"},
        {"unknown control handler", Layout("  TButton Button1 {\n    OnClick: Button9Click\n  }"), 3, 14,
         "TTestForm has no handler 'Button9Click'"},
        {"unknown enumeration identifier", Layout("  Position: poCentre"), 2, 13, "'poCentre'"},
        {"unknown set member", Layout("  TButton Button1 {\n    Anchors: [akLeft, akSideways]\n  }"), 3, 14,
         "'akSideways'"},
        {"member of the wrong class", Layout("  TTestPaintBox Button1 {\n  }"), 2, 3,
         "TTestForm has no member 'Button1' of class TTestPaintBox"},
        {"dotted path on a non-object", Layout("  Caption.Text: \"x\""), 2, 3, "'Caption' has no property 'Text'"},
        {"unknown property of a sub-object", Layout("  Font.Size: 8"), 2, 3, "has no property 'Font.Size'"},
        {"sub-object without a property", Layout("  Font: clRed"), 2, 3, "'Font' needs a property"},
        {"two controls of one name", Layout("  TButton Button1 {\n  }\n  TButton Button1 {\n  }"), 4, 3,
         "a second control named 'Button1'"},
        {"layout of another class", "TForm1 Form1 {\n}\n", 1, 1, "'TForm1'"},
    }};
    ExpectErrors(cases);
}

TEST(LayoutLoader, RefusesNumbersOutsideWhatTheFrameCanHonour)
{
    const auto button = [](const std::string& property) { return Layout("  TButton Button1 {\n    " + property + "\n  }"); };
    // Many rows lie one step outside a limit, such as 32768, -32769 or 2049, so moving a limit by
    // one shows up. Height has two ranges: -2048 to 2048 for a font and 0 to 32767 for a control.
    // For a dotted path the message names the last part, 'Height', while the place is that of the
    // value.
    const std::array<ErrorCase, 16> cases{{
        {"no resolution", Layout("  PixelsPerInch: 0"), 2, 18, "'PixelsPerInch' must be at least 1, not 0"},
        {"negative resolution", Layout("  PixelsPerInch: -96"), 2, 18, "not -96"},
        {"no text height", Layout("  TextHeight: 0"), 2, 15, "'TextHeight' must be at least 1, not 0"},
        {"negative text height", Layout("  TextHeight: -13"), 2, 15, "not -13"},
        {"lowest font height", Layout("  Font.Height: -2147483648"), 2, 16,
         "'Height' must lie between -2048 and 2048, not -2147483648"},
        {"font just too small", Layout("  Font.Height: -2049"), 2, 16, "not -2049"},
        {"font just too tall", button("Font.Height: 2049"), 3, 18, "not 2049"},
        {"highest control height", button("Height: 2147483647"), 3, 13,
         "'Height' must lie between 0 and 32767, not 2147483647"},
        {"negative width", button("Width: -1"), 3, 12, "'Width' must lie between 0 and 32767, not -1"},
        {"left just too far right", button("Left: 32768"), 3, 11,
         "'Left' must lie between -32768 and 32767, not 32768"},
        {"top just too far up", button("Top: -32769"), 3, 10, "not -32769"},
        {"window too wide", Layout("  ClientWidth: 32768"), 2, 16, "'ClientWidth' must lie between 0 and 32767"},
        {"window of negative height", Layout("  ClientHeight: -1"), 2, 17, "not -1"},
        {"window too tall", Layout("  Height: 100000"), 2, 11, "not 100000"},
        {"window placed too far left", Layout("  Left: -40000"), 2, 9, "not -40000"},
        {"tab order before the first", button("TabOrder: -2"), 3, 15, "'TabOrder' must lie between -1 and 32767"},
    }};
    ExpectErrors(cases);
}

TEST(LayoutLoader, ChecksIgnoredValuesAndRefusesWhatTheFrameCannotHonour)
{
    // Being ignored does not exempt a value from checks. The kind is checked ahead of the value:
    // OldCreateOrder: 0 is refused as a number, whereas true is the right kind and refused for
    // what it says.
    const std::array<ErrorCase, 5> cases{{
        {"the old creation order", Layout("  OldCreateOrder: true"), 2, 19, "'OldCreateOrder' can only be false here"},
        {"a creation order that is no switch", Layout("  OldCreateOrder: 0"), 2, 19,
         "'OldCreateOrder' takes true or false, not a number"},
        {"an unknown character set", Layout("  Font.Charset: KLINGON_CHARSET"), 2, 17, "'KLINGON_CHARSET'"},
        {"a character set by number", Layout("  Font.Charset: 1"), 2, 17, "takes an identifier, not a number"},
        {"explicit bounds as text", Layout("  TButton Button1 {\n    ExplicitTop: \"33\"\n  }"), 3, 18,
         "'ExplicitTop' takes a number, not a string"},
    }};
    ExpectErrors(cases);
}

TEST(LayoutLoader, IgnoredValuesChangeNothing)
{
    const std::string button = "Left: 8\n Top: 3\n Width: 75\n Height: 25\n Align: alBottom";
    TTestForm plain;
    Apply(plain, Layout("  ClientWidth: 200\n  ClientHeight: 100\n  TButton Button1 {\n" + button + "\n  }"));
    TTestForm stored;
    // The explicit bounds differ from the button's real ones in each of the four numbers (-5
    // against 8, 33 against 3, 396 against 75, 234 against 25), so using any of them could show in
    // the geometry.
    Apply(stored, Layout("  ClientWidth: 200\n  ClientHeight: 100\n  OldCreateOrder: false\n"
                         "  Font.Charset: SHIFTJIS_CHARSET\n  TButton Button1 {\n" + button +
                         "\n ExplicitLeft: -5\n ExplicitTop: 33\n ExplicitWidth: 396\n ExplicitHeight: 234\n  }"));
    // The button is aligned to the bottom, so both forms are arranged before their geometry is
    // compared.
    for (TTestForm* form : {&plain, &stored}) {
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
    // The rows pair accepted extremes with the arithmetic they strain. A plain ratio of 480 to 1
    // would take a Left of 32767 to 15728160, far beyond the bounds checked below. The last row
    // covers zero heights and a zero width.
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
        // Shrinking the window makes the anchors act as well. By plain arithmetic a right-anchored
        // control at -32768 would move by 10 - 32767 and end at -65525, yet its position must stay
        // within 32767 of zero.
        form.resize(10, 10);
        const QRect bounds = form.Button1->geometry();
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
    // Each text fails in a different stage, and what() must match in full: line, column, then
    // message. An unterminated string is reported at its opening quote, column 12 here, not where
    // the input ends.
    const std::array<Case, 3> cases{{
        {"lexer", Layout("  Caption: \"Form1\n"), "2:12: unterminated string"},
        {"parser", Layout("  Caption \"Form1\""), "2:11: expected ':' or instance name but found '\"Form1\"'"},
        {"loader", Layout("  OldCreateOrder: true"), "2:19: 'OldCreateOrder' can only be false here"},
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
    // The pixel counts below depend on this colour having different amounts of red and blue; with
    // a grey highlight they would be 0.
    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    TTestForm form;
    Apply(form, Layout("  ClientWidth: 200\n  ClientHeight: 100\n  Font.Color: clHighlight\n"
                       "  TButton Button1 {\n Left: 8\n Top: 3\n Width: 75\n Height: 25\n Caption: \"Button1\"\n  }\n"
                       "  TButton Button2 {\n Left: 8\n Top: 40\n Width: 75\n Height: 25\n Caption: \"Button2\"\n"
                       "    Font.Color: clWindowText\n  }"));
    // Created after loading, so the colour must also reach a control the layout does not mention.
    // Declared after the form, it is destroyed first and leaves its parent before the form deletes
    // its children.
    TMemo memo(&form);
    memo.setGeometry(100, 0, 100, 100);
    memo.Lines().SetStrings({"Memo1"});

    EXPECT_EQ(form.Button1->palette().color(QPalette::ButtonText), highlight);
    EXPECT_EQ(memo.palette().color(QPalette::Text), highlight);
    // The palette alone does not prove what gets painted, so the drawn strokes are counted too;
    // this is why the controls have a size and a text.
    EXPECT_GT(PixelsTintedTowards(*form.Button1, highlight), 10);
    EXPECT_GT(PixelsTintedTowards(memo, highlight), 10);
    // A control with a font of its own keeps its own colour.
    EXPECT_EQ(form.Button2->palette().color(QPalette::ButtonText),
              QGuiApplication::palette().color(QPalette::WindowText));
    // Zero also requires that the button's face and border carry no such tint.
    EXPECT_EQ(PixelsTintedTowards(*form.Button2, highlight), 0);
}

TEST(LayoutLoader, ParentFontBringsBackTheWindowsTextColour)
{
    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    TTestForm form;
    // The order matters: ParentFont comes after the button's own colour and so discards it.
    Apply(form, Layout("  Font.Color: clHighlight\n"
                       "  TButton Button1 {\n    Font.Color: clWindowText\n    ParentFont: true\n  }"));
    EXPECT_EQ(form.Button1->palette().color(QPalette::ButtonText), highlight);
}

TEST(LayoutLoader, WindowInTheSystemsTextColourLeavesTheDesktopsColoursAlone)
{
    // A palette of its own would keep the window's text from following a new desktop scheme.
    TTestForm form;
    // The first colour gives the window a palette of its own, so the second has to take it away
    // again; leaving the palette unset from the start would not be enough to pass.
    Apply(form, Layout("  Font.Color: clHighlight\n  Font.Color: clWindowText\n  TButton Button1 {\n  }"));
    EXPECT_FALSE(form.testAttribute(Qt::WA_SetPalette));
    EXPECT_FALSE(form.Button1->testAttribute(Qt::WA_SetPalette));
    // Compared with the desktop's button text, not its window text: without a colour of its own
    // the button keeps the role meant for buttons.
    EXPECT_EQ(form.Button1->palette().color(QPalette::ButtonText),
              QGuiApplication::palette().color(QPalette::ButtonText));
}

} // namespace
