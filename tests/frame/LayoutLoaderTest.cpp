#include "QtPrinters.h"
#include "TestForm.h"

#include "frame/LayoutLoader.h"
#include "layout/Parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using testing::HasSubstr;

std::string Layout(const std::string& body)
{
    return "TTestForm TestForm {\n" + body + "\n}\n";
}

void Apply(TTestForm& form, const std::string& text)
{
    ApplyLayout(form, layout::Parse(text), form.Binding());
}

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
    EXPECT_EQ(form.Button1->font(), form.font());
}

TEST(LayoutLoader, ReportsEachErrorWhereItStands)
{
    struct Case {
        const char* name;
        std::string text;
        int line, column;
        const char* message;
    };
    const std::array<Case, 15> cases{{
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
    for (const Case& c : cases) {
        TTestForm form;
        try {
            Apply(form, c.text);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.position().line, c.line) << c.name;
            EXPECT_EQ(e.position().column, c.column) << c.name;
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.name;
        }
    }
}

} // namespace
