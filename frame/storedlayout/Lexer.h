// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/storedlayout/LayoutError.h"
#include "frame/storedlayout/LayoutTree.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace layout {

enum class TokenKind {
    Identifier,
    Boolean,
    Integer,
    String,
    LeftBrace,
    RightBrace,
    LeftBracket,
    RightBracket,
    LeftParen,
    RightParen,
    Colon,
    Dot,
    Comma,
    End,
};

// One lexical unit of layout text, with where it starts.
struct Token {
    TokenKind kind = TokenKind::End;
    Position position;
    std::string_view spelling;  // as written, quotes and escapes included
    std::string text;           // String: the decoded contents
    std::int32_t integer = 0;   // Integer: the value
};

// Cuts layout text into tokens one at a time, so errors come out in source order.
class Lexer {
public:
    explicit Lexer(std::string_view source) : source_(source) {}

    // The next token; End, again and again, once the text is used up.
    Token Next();

private:
    bool AtEnd() const { return offset_ >= source_.size(); }
    char Current() const { return AtEnd() ? '\0' : source_[offset_]; }
    void Advance(std::size_t bytes = 1);
    void SkipSpaceAndComments();

    Token Finish(TokenKind kind, std::size_t start, Position position) const;
    Token LexIdentifier();
    Token LexInteger();
    Token LexString();
    void LexEscape(std::string& out);
    // Length of the valid UTF-8 sequence at the current byte; raises otherwise.
    std::size_t Utf8Length() const;

    [[noreturn]] void FailHere(const std::string& message) const;
    [[noreturn]] void FailUnexpected() const;

    std::string_view source_;
    std::size_t offset_ = 0;
    Position here_;
};

} // namespace layout
