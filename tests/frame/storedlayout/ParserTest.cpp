// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/storedlayout/Parser.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using layout::Object;
using layout::Position;
using layout::LayoutError;
using layout::Value;
using layout::ValueKind;

// Puts layout texts through the parser and compares what comes out as text. Objects are flattened
// into indented rows and positions into "line:column", so a whole form can be held against a list
// of strings. Malformed texts must throw an error whose place and message both match in full. The
// last tests build deeply nested text to try the nesting limit from both sides.
std::string At(Position position)
{
    return std::to_string(position.line) + ":" + std::to_string(position.column);
}

// Sets pass an empty quote and string lists a double one, so the items a and b come out as a, b or
// as "a", "b". No items give an empty text, which leaves just the brackets of the caller.
std::string Join(const std::vector<std::string>& items, const std::string& quote)
{
    std::string joined;
    for (const std::string& item : items)
        joined += (joined.empty() ? "" : ", ") + quote + item + quote;
    return joined;
}

// Spells a value so that its kind shows: 5, "text", name, true, [a, b], ("x", "y").
std::string Render(const Value& value)
{
    // There is no default label, so a compiler that warns of unhandled enumerators points here
    // when a kind is added.
    switch (value.kind) {
    case ValueKind::Integer: return std::to_string(value.integer);
    case ValueKind::String: return "\"" + value.text + "\"";
    case ValueKind::Identifier: return value.text;
    case ValueKind::Boolean: return value.boolean ? "true" : "false";
    // Appended, not "[" + Join(...): GCC 12 sees a false overlap (-Wrestrict) there.
    case ValueKind::Set: return std::string("[").append(Join(value.items, "")).append("]");
    case ValueKind::StringList: return std::string("(").append(Join(value.items, "\"")).append(")");
    }
    return "?";
}

// One row per object (with its position) and per property, children indented under their parent.
void Dump(const Object& object, const std::string& indent, std::vector<std::string>& rows)
{
    // Rows come in a fixed order: the object, its properties as stored, then each child with its
    // own rows. A property that moved behind a child would therefore change the result.
    rows.push_back(indent + object.className + " " + object.name + " @" + At(object.position));
    for (const auto& property : object.properties)
        rows.push_back(indent + "  " + property.pathText() + ": " + Render(property.value));
    for (const Object& child : object.children)
        Dump(child, indent + "  ", rows);
}

// Starts the recursive form with no indent and an empty list, so the outermost object's row begins
// at the margin.
std::vector<std::string> Dump(const Object& object)
{
    std::vector<std::string> rows;
    Dump(object, "", rows);
    return rows;
}

// The whole text of a layout that the programs ship.
std::string ShippedLayout(const std::string& file)
{
    // Binary mode hands the parser the file's bytes as they are, line ends included, which the
    // expected positions depend on.
    std::ifstream in(std::string(SOURCE_DIR) + "/" + file, std::ios::binary);
    // This does not stop the test: a file that cannot be opened gives an empty text, which the
    // parser then refuses.
    EXPECT_TRUE(in) << file;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LayoutParser, shippedLayoutsGiveEveryValueInStoredOrder)
{
    struct Case {
        const char* file;
        std::vector<std::string> rows;
        // A property of the window and one of its last child, with their values' positions.
        std::size_t windowProperty;
        const char* windowPropertyAt;
        const char* windowValueAt;
        std::size_t childProperty;
        const char* childPropertyAt;
        const char* childValueAt;
    };
    const std::array<Case, 2> cases{{
        {"vistrel/Unit1.layout",
         {
             "TForm1 Form1 @1:1",
             "  Left: 532", "  Top: 220", "  BorderIcons: [biSystemMenu]", "  Caption: \"Form1\"",
             "  ClientHeight: 162", "  ClientWidth: 214", "  Color: clBtnFace",
             "  Font.Charset: DEFAULT_CHARSET", "  Font.Color: clWindowText", "  Font.Height: -11",
             "  Font.Name: \"Tahoma\"", "  Font.Style: []", "  OldCreateOrder: false",
             "  Position: poMainFormCenter", "  OnCreate: FormCreate", "  PixelsPerInch: 96", "  TextHeight: 13",
             "  TImage Image1 @19:3",
             "    Left: 10", "    Top: 40", "    Width: 138", "    Height: 110",
             "  TButton Button1 @25:3",
             "    Left: 8", "    Top: 8", "    Width: 75", "    Height: 25", "    Caption: \"Button1\"",
             "    TabOrder: 0", "    OnClick: Button1Click",
         },
         9, "11:3", "11:16", 6, "32:5", "32:14"},
        {"quillon/Unit1.layout",
         {
             "TForm1 Form1 @1:1",
             "  Left: 394", "  Top: 186", "  BorderIcons: [biSystemMenu]", "  Caption: \"Form1\"",
             "  ClientHeight: 162", "  ClientWidth: 284", "  Color: clBtnFace",
             "  Font.Charset: DEFAULT_CHARSET", "  Font.Color: clWindowText", "  Font.Height: -11",
             "  Font.Name: \"Tahoma\"", "  Font.Style: []", "  OldCreateOrder: false",
             "  Position: poMainFormCenter", "  PixelsPerInch: 96", "  TextHeight: 13",
             "  TButton Button1 @18:3",
             "    Left: 8", "    Top: 3", "    Width: 75", "    Height: 25", "    Caption: \"Button1\"",
             "    TabOrder: 0",
             "  TMemo Memo1 @26:3",
             "    Left: 0", "    Top: 32", "    Width: 284", "    Height: 130", "    Align: alBottom",
             "    Anchors: [akLeft, akTop, akRight, akBottom]", "    Lines.Strings: (\"Memo1\")",
             "    TabOrder: 1", "    ExplicitTop: 33", "    ExplicitWidth: 396", "    ExplicitHeight: 234",
         },
         9, "11:3", "11:16", 6, "33:5", "33:20"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Object form = layout::Parse(ShippedLayout(c.file));
        EXPECT_EQ(Dump(form), c.rows);
        // at() throws on an index past the end, so a form with too few properties fails the test
        // instead of reading beyond the list.
        const auto& window = form.properties.at(c.windowProperty);
        EXPECT_EQ(At(window.position), c.windowPropertyAt);
        EXPECT_EQ(At(window.value.position), c.windowValueAt);
        // The last child comes after all the others in the text, so a line miscounted earlier
        // shows in its positions.
        const auto& child = form.children.back().properties.at(c.childProperty);
        EXPECT_EQ(At(child.position), c.childPropertyAt);
        EXPECT_EQ(At(child.value.position), c.childValueAt);
    }
}

TEST(LayoutParser, valueKindIsToldBySpelling)
{
    struct Case {
        const char* source;
        const char* rendered;
    };
    // The two long numbers are the ends of the 32-bit signed range; the malformed cases try the
    // next number on either side. A plus sign and leading zeros are accepted and do not show in
    // the value. Escapes are turned into the characters they stand for, so the rendered text holds
    // a real line break and tab.
    const std::array cases = {
        Case{"532", "532"},
        Case{"-11", "-11"},
        Case{"+7", "7"},
        Case{"007", "7"},
        Case{"2147483647", "2147483647"},
        Case{"-2147483648", "-2147483648"},
        Case{"true", "true"},
        Case{"false", "false"},
        Case{"True", "True"}, // only the lowercase spellings are booleans
        Case{"_clBtn2", "_clBtn2"},
        Case{R"("")", R"("")"},
        Case{R"("a # b")", R"("a # b")"},
        Case{R"("q\"b\\s\nn\tt")", "\"q\"b\\s\nn\tt\""},
        Case{R"("\u{41}\u{e9}\u{65E5}\u{1F600}")", "\"Aé日😀\""},
        Case{"\"日本語のテキスト\"", "\"日本語のテキスト\""},
        Case{"[]", "[]"},
        Case{"[ akLeft ,akTop,\n  akRight ]", "[akLeft, akTop, akRight]"},
        Case{"()", "()"},
        Case{"(\"Memo1\", \"\\u{3042}\",\n \"\")", "(\"Memo1\", \"あ\", \"\")"},
    };
    for (const Case& c : cases) {
        const Object object = layout::Parse(std::string("T A {\n  P: ") + c.source + "\n}");
        // Fatal, because the next lines read the first property.
        ASSERT_EQ(object.properties.size(), 1u) << c.source;
        EXPECT_EQ(Render(object.properties[0].value), c.rendered) << c.source;
        EXPECT_EQ(At(object.properties[0].value.position), "2:6") << c.source;
    }
}

TEST(LayoutParser, malformedInputNamesLineColumnAndProblem)
{
    struct Case {
        const char* source;
        // Columns count characters, not bytes. In the row with the three Japanese characters in
        // quotes, the stray '~' is in column 16, though 21 bytes come before it. A carriage return
        // with its line feed ends one line, not two.
        const char* at;
        const char* message;
    };
    // The place depends on the fault. An unclosed string is reported at its opening quote, a bad
    // escape at its backslash, and a number out of range at its first character, sign included. A
    // text that ends too soon is reported at its end, which after a final line break is column 1
    // of the next line. Invalid UTF-8 is an error inside comments too.
    const std::array cases = {
        Case{"", "1:1", "レイアウトが空です"},
        Case{"# nothing but a comment\n\n", "3:1", "レイアウトが空です"},
        Case{"T A {\n  Left: 1\n  @\n}", "3:3", "予期しない文字 '@' があります"},
        Case{"T A {\r\n  $\r\n}", "2:3", "予期しない文字 '$' があります"},
        Case{"T A { C: \"日本語\" ~ }", "1:16", "予期しない文字 '~' があります"},
        Case{"T A { C: \x01 }", "1:10", "予期しない文字 U+0001 があります"},
        Case{"T A { C: é }", "1:10", "予期しない文字 'é' があります"},
        Case{"T A { C: \"\xff\" }", "1:11", "UTF-8 のバイト列が無効です"},
        Case{"# \xc0\xaf\nT A { }", "1:3", "UTF-8 のバイト列が無効です"},
        Case{"T A {\n  C: \"abc\n}", "2:6", "文字列が閉じられていません"},
        Case{"T A { C: \"abc\\", "1:10", "文字列が閉じられていません"},
        Case{"T A { C: \"a\\qb\" }", "1:12", "エスケープ シーケンスが無効です"},
        Case{"T A { C: \"\\u{110000}\" }", "1:11", "エスケープ シーケンスが無効です"},
        Case{"T A { C: \"\\u{D800}\" }", "1:11", "エスケープ シーケンスが無効です"},
        Case{"T A { C: \"\\u41\" }", "1:11", "エスケープ シーケンスが無効です"},
        Case{"T A { L: 2147483648 }", "1:10", "整数値が範囲を超えています"},
        Case{"T A { L: -2147483649 }", "1:10", "整数値が範囲を超えています"},
        Case{"T A { L: 12px }", "1:12", "予期しない文字 'p' があります"},
        Case{"T A { L: - 1 }", "1:10", "予期しない文字 '-' があります"},
        Case{"T { }", "1:3", "インスタンス名 が必要ですが、'{' があります"},
        Case{"true A { }", "1:1", "クラス名 が必要ですが、'true' があります"},
        Case{"T A { Left 5 }", "1:12", "':' またはインスタンス名 が必要ですが、'5' があります"},
        Case{"T A { Font.: 1 }", "1:12", "プロパティ名 が必要ですが、':' があります"},
        Case{"T A { L: }", "1:10", "値 が必要ですが、'}' があります"},
        Case{"T A { C: \"x\" \"y\" }", "1:14", "プロパティ、オブジェクトまたは '}' が必要ですが、'\"y\"' があります"},
        Case{"T A { S: [a b] }", "1:13", "',' または ']' が必要ですが、'b' があります"},
        Case{"T A { S: [\"a\"] }", "1:11", "識別子または ']' が必要ですが、'\"a\"' があります"},
        Case{"T A { L: (\"a\", b) }", "1:16", "文字列 が必要ですが、'b' があります"},
        Case{"T A {\n  B C { }\n  Left: 1\n}", "3:3", "子オブジェクトの後にプロパティがあります"},
        Case{"T A {\n  Left: 1\n", "3:1", "プロパティ、オブジェクトまたは '}' が必要ですが、レイアウトの終わり があります"},
        Case{"T A { }\nU B { }", "2:1", "最上位のオブジェクトの後に 'U' があります"},
    };
    for (const Case& c : cases) {
        // A row without an error is recorded and the loop goes on, so one wrong row does not hide
        // the rest. An exception of another type is not caught here and fails the test.
        try {
            layout::Parse(c.source);
            ADD_FAILURE() << "no error for: " << c.source;
        } catch (const LayoutError& error) {
            EXPECT_EQ(At(error.position()), c.at) << c.source;
            EXPECT_EQ(error.message(), c.message) << c.source;
            // what() is the place and the message joined, such as "3:3: " followed by the text.
            EXPECT_EQ(error.what(), At(error.position()) + ": " + error.message());
        }
    }
}

// One object per line, so the object that is one level too deep starts at line kMaxNesting + 1.
std::string Nested(int depth)
{
    // A depth of 2 gives two opening lines and then two closing ones, so the object at level n
    // starts at n:1.
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "T A {\n";
    for (int i = 0; i < depth; ++i)
        text += "}\n";
    return text;
}

TEST(LayoutParser, nestingUpToTheLimitIsRead)
{
    const Object root = layout::Parse(Nested(layout::kMaxNesting));
    // Counts the root as level 1, then follows the first child down until an object has none.
    int depth = 1;
    for (const Object* object = &root; !object->children.empty(); object = &object->children[0])
        ++depth;
    EXPECT_EQ(depth, layout::kMaxNesting);
}

TEST(LayoutParser, nestingBeyondTheLimitIsACleanError)
{
    // A million levels must end just like one too many: the error names the first object past the
    // limit in both cases. A parser that recursed through all of them would risk running out of
    // stack.
    for (const int depth : {layout::kMaxNesting + 1, 1'000'000}) {
        try {
            layout::Parse(Nested(depth));
            ADD_FAILURE() << "no error at depth " << depth;
        } catch (const LayoutError& error) {
            EXPECT_EQ(At(error.position()), std::to_string(layout::kMaxNesting + 1) + ":1");
            EXPECT_EQ(error.message(), "オブジェクトの入れ子が " + std::to_string(layout::kMaxNesting) + " 段を超えています");
        }
    }
}

} // namespace
