// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// Every text the class library shows, kept together.
namespace Messages {

inline constexpr std::string_view ResourceNotFound = "%s リソースが見つかりません";
inline constexpr std::string_view StreamReadError = "ストリームからの読み取りエラー";
inline constexpr std::string_view InvalidBitmap = "ビットマップイメージが不正です";
inline constexpr std::string_view JpegError = "JPEG エラー #%d";
inline constexpr std::string_view OutOfResources = "システムリソースが足りません";
inline constexpr std::string_view OSError = "システムエラー。コード：%d.\n%s";
inline constexpr std::string_view ApplicationErrorCaption = "アプリケーション エラー";
// An exception of a type the class library does not know, named by its type.
inline constexpr std::string_view UnknownException = "%s 型の例外が発生しました";
inline constexpr std::string_view ExceptionAt = "%s がモジュール %s の %p で発生しました。";
// A fault in a stored layout, from its text to the window built from it: where
// (the resource, line and column) and then what.
inline constexpr std::string_view LayoutError = "%s の %d 行 %d 列: %s";
// Reading the text.
inline constexpr std::string_view LayoutEmpty = "レイアウトが空です";
inline constexpr std::string_view LayoutUnexpectedCharacter = "予期しない文字 %s があります";
inline constexpr std::string_view LayoutInvalidUtf8 = "UTF-8 のバイト列が無効です";
inline constexpr std::string_view LayoutUnterminatedString = "文字列が閉じられていません";
inline constexpr std::string_view LayoutInvalidEscape = "エスケープ シーケンスが無効です";
inline constexpr std::string_view LayoutIntegerOutOfRange = "整数値が範囲を超えています";
inline constexpr std::string_view LayoutExpected = "%s が必要ですが、%s があります";
inline constexpr std::string_view LayoutEndOfText = "レイアウトの終わり";
inline constexpr std::string_view LayoutAfterTopObject = "最上位のオブジェクトの後に %s があります";
inline constexpr std::string_view LayoutTooDeep = "オブジェクトの入れ子が %d 段を超えています";
inline constexpr std::string_view LayoutPropertyAfterChild = "子オブジェクトの後にプロパティがあります";
// What the reader expects where it found something else.
inline constexpr std::string_view LayoutClassName = "クラス名";
inline constexpr std::string_view LayoutInstanceName = "インスタンス名";
inline constexpr std::string_view LayoutColonOrInstanceName = "':' またはインスタンス名";
inline constexpr std::string_view LayoutPropertyName = "プロパティ名";
inline constexpr std::string_view LayoutValue = "値";
inline constexpr std::string_view LayoutPropertyObjectOrEnd = "プロパティ、オブジェクトまたは '}'";
inline constexpr std::string_view LayoutIdentifier = "識別子";
inline constexpr std::string_view LayoutIdentifierOrSetEnd = "識別子または ']'";
inline constexpr std::string_view LayoutCommaOrSetEnd = "',' または ']'";
inline constexpr std::string_view LayoutString = "文字列";
inline constexpr std::string_view LayoutStringOrListEnd = "文字列または ')'";
inline constexpr std::string_view LayoutCommaOrListEnd = "',' または ')'";
// Applying it to the window and its controls.
inline constexpr std::string_view LayoutWrongClass = "このレイアウトはクラス '%s' のもので、'%s' のものではありません";
inline constexpr std::string_view LayoutClassNotFound = "クラス '%s' が見つかりません";
inline constexpr std::string_view LayoutDuplicateName = "'%s' という名前のコントロールが既にあります";
inline constexpr std::string_view LayoutNoMember = "%s に %s 型のメンバ '%s' がありません";
inline constexpr std::string_view LayoutMissingControl = "%s のメンバ '%s' のコントロールがレイアウトにありません";
inline constexpr std::string_view LayoutNoProperty = "%s にプロパティ '%s' がありません";
inline constexpr std::string_view LayoutNeedsSubProperty = "'%s' にはプロパティの指定が必要です ('%s.Name' など)";
inline constexpr std::string_view LayoutNoHandler = "%s にハンドラ '%s' がありません";
inline constexpr std::string_view LayoutWrongKind = "'%s' には%sが必要です (%sが指定されています)";
inline constexpr std::string_view LayoutInvalidValue = "'%s' はこのプロパティの値として無効です";
inline constexpr std::string_view LayoutAtLeast = "'%s' には %d 以上の値が必要です (%d が指定されています)";
inline constexpr std::string_view LayoutBetween = "'%s' には %d から %d までの値が必要です (%d が指定されています)";
inline constexpr std::string_view LayoutOnlyValue = "'%s' はここでは %s でなければなりません";
// The kinds of stored value, for LayoutWrongKind.
inline constexpr std::string_view LayoutNumber = "数値";
inline constexpr std::string_view LayoutBoolean = "真偽値";
inline constexpr std::string_view LayoutSet = "集合";
inline constexpr std::string_view LayoutStringList = "文字列のリスト";

// When memory runs out: the box's text.
inline constexpr std::string_view OutOfMemory = "メモリが足りません";

// The arguments a pattern takes: one for each %s, %d and %p; "%%" is a per cent
// sign. Nothing for a pattern with any other conversion, or a lone "%" at its end.
constexpr std::optional<std::size_t> ArgumentCount(std::string_view pattern)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%')
            continue;
        if (++i == pattern.size())
            return std::nullopt;
        switch (pattern[i]) {
        case '%': break;
        case 's':
        case 'd':
        case 'p': ++count; break;
        default: return std::nullopt;
        }
    }
    return count;
}

// A pattern checked at compile time to take exactly N arguments, so that no
// argument is left out and no placeholder printed as it stands.
template <std::size_t N>
class Pattern {
public:
    template <class Text>
        requires std::convertible_to<const Text&, std::string_view>
    consteval Pattern(const Text& text) : text_(text)
    {
        if (ArgumentCount(text_) != N)
            throw "the pattern's conversions and the arguments given differ in number";
    }
    std::string_view Text() const { return text_; }

private:
    std::string_view text_;
};

// One argument: a text, or a number for %d and %p. Each conversion shows its
// argument: a number given for %s in decimal, a text given for %d or %p as it is.
struct Arg {
    Arg(std::string_view s) : text(s) {}
    Arg(const char* s) : text(s) {}
    Arg(const std::string& s) : text(s) {}
    Arg(int n) : number(n), isNumber(true) {}
    Arg(std::uintptr_t p) : number(static_cast<long long>(p)), isNumber(true) {}
    std::string_view text;
    long long number = 0;
    bool isNumber = false;
};

namespace detail {
// The pattern with its conversions filled from the arguments in order; %p shows
// eight upper-case hexadecimal digits. Format has checked the count.
std::string Fill(std::string_view pattern, std::span<const Arg> args);
} // namespace detail

// Format(Messages::LayoutBetween, {name, low, high, value}): the count of the
// braces must match the pattern's conversions, or the call does not compile.
template <std::size_t N>
std::string Format(std::type_identity_t<Pattern<N>> pattern, const Arg (&args)[N])
{
    return detail::Fill(pattern.Text(), args);
}

} // namespace Messages
