/*
 * Parses small layouts and checks whether the search for a text control finds one in the resulting
 * tree.
 */
#include "frame/app/InputMethodChoice.h"
#include "frame/layout/Parser.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(TakesTypedText, WhenTheWindowHoldsATextControlAtAnyDepth)
{
    struct Case {
        const char* name;
        const char* layout;
        bool takesText;
    };
    // The false rows put "Memo" or "TMemo" into a caption, an instance name and the window's own
    // name, so a match on anything but a control's class fails here.
    const std::array<Case, 5> cases{{
        {"empty window", "TForm1 Form1 { Caption: \"Form1\" }", false},
        {"button and picture", "TForm1 Form1 { TImage Image1 { } TButton Button1 { Caption: \"Memo\" } }", false},
        {"memo after a button", "TForm1 Form1 { TButton Button1 { } TMemo Memo1 { } }", true},
        {"memo inside a control", "TForm1 Form1 { TPanel Panel1 { TPanel Panel2 { TMemo Memo1 { } } } }", true},
        {"a name is not a class", "TForm1 TMemo { TButton TMemo1 { } }", false},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(TakesTypedText(layout::Parse(c.layout)), c.takesText) << c.name;
}

} // namespace
