// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/storedlayout/Parser.h"

#include "frame/core/Messages.h"
#include "frame/storedlayout/Lexer.h"

#include <utility>

namespace layout {

namespace {

// Builds the tree by recursive descent with one token of look-ahead.
class Parser {
public:
    // Reads the first token at once, so current_ holds the look-ahead before any parsing method
    // runs. A malformed first token therefore raises from this constructor.
    explicit Parser(std::string_view text) : lexer_(text), current_(lexer_.Next()) {}

    Object ParseDocument();

private:
    Object ParseObject(const Token& className, int depth);
    Property ParseProperty(const Token& first);
    Value ParseValue();
    // What a set or list expects: an item, an item or its end, a comma or its end.
    struct ItemTexts {
        std::string_view item, itemOrEnd, commaOrEnd;
    };
    std::vector<std::string> ParseItems(TokenKind close, TokenKind itemKind, const ItemTexts& texts);

    Token Take();
    Token Expect(TokenKind kind, std::string_view what);
    [[noreturn]] void FailExpected(std::string_view what) const;

    // Must stay declared before current_: members are initialised in this order, and current_ is
    // filled from the lexer.
    Lexer lexer_;
    Token current_;
};

std::string Describe(const Token& token)
{
    if (token.kind == TokenKind::End)
        return std::string(Messages::LayoutEndOfText);
    // Appended, not "'" + std::string(...): GCC 12 sees a false overlap (-Wrestrict)
    // in the prepend of an optimised build.
    return std::string("'").append(token.spelling).append("'");
}

Object Parser::ParseDocument()
{
    // Text of nothing but blanks and comments also ends up here, and gets its own message instead
    // of one about a missing class name.
    if (current_.kind == TokenKind::End)
        throw LayoutError(current_.position, std::string(Messages::LayoutEmpty));
    const Token className = Expect(TokenKind::Identifier, Messages::LayoutClassName);
    Object root = ParseObject(className, 1);
    // The closing brace must be the last token; a second object or any stray mark after it is
    // refused.
    if (current_.kind != TokenKind::End)
        throw LayoutError(current_.position, Messages::Format(Messages::LayoutAfterTopObject, {Describe(current_)}));
    return root;
}

// The class name arrives as a token already taken, because the caller needs the token after it to
// tell a nested object from a property.
Object Parser::ParseObject(const Token& className, int depth)
{
    // The top object has depth 1, so depth 32 is still accepted and 33 is refused before its own
    // contents are read.
    if (depth > kMaxNesting)
        throw LayoutError(className.position, Messages::Format(Messages::LayoutTooDeep, {kMaxNesting}));
    Object object;
    object.className = className.spelling;
    object.position = className.position;
    object.name = Expect(TokenKind::Identifier, Messages::LayoutInstanceName).spelling;
    Expect(TokenKind::LeftBrace, "'{'");
    while (current_.kind == TokenKind::Identifier) {
        const Token first = Take();
        // Two identifiers in a row open a child, as in "Panel Box {"; an identifier followed by
        // ':' or '.' opens a property.
        if (current_.kind == TokenKind::Identifier) {
            object.children.push_back(ParseObject(first, depth + 1));
            continue;
        }
        if (current_.kind != TokenKind::Colon && current_.kind != TokenKind::Dot)
            FailExpected(Messages::LayoutColonOrInstanceName);
        // Properties must all stand before the first child. The error points at the property's
        // first word, which has been taken already.
        if (!object.children.empty())
            throw LayoutError(first.position, std::string(Messages::LayoutPropertyAfterChild));
        object.properties.push_back(ParseProperty(first));
    }
    // The loop ends at whatever is not an identifier, so the message names everything that could
    // have stood here.
    Expect(TokenKind::RightBrace, Messages::LayoutPropertyObjectOrEnd);
    return object;
}

Property Parser::ParseProperty(const Token& first)
{
    Property property;
    property.position = first.position;
    property.path.emplace_back(first.spelling);
    // Each dot must be followed by another identifier: "Font.Height: 5" gives the path Font,
    // Height. The words true and false cannot be part of a path, as the lexer marks them as
    // Boolean.
    while (current_.kind == TokenKind::Dot) {
        Take();
        property.path.emplace_back(Expect(TokenKind::Identifier, Messages::LayoutPropertyName).spelling);
    }
    Expect(TokenKind::Colon, "':'");
    property.value = ParseValue();
    return property;
}

Value Parser::ParseValue()
{
    Value value;
    // Read before any Take(), which would replace current_ with the token after the value.
    value.position = current_.position;
    switch (current_.kind) {
    case TokenKind::Integer:
        value.kind = ValueKind::Integer;
        value.integer = Take().integer;
        break;
    case TokenKind::String:
        value.kind = ValueKind::String;
        value.text = Take().text;
        break;
    case TokenKind::Boolean:
        value.kind = ValueKind::Boolean;
        // A Boolean token is spelled either "true" or "false", so one comparison settles it.
        value.boolean = Take().spelling == "true";
        break;
    case TokenKind::Identifier:
        value.kind = ValueKind::Identifier;
        value.text = Take().spelling;
        break;
    case TokenKind::LeftBracket:
        Take();
        value.kind = ValueKind::Set;
        value.items = ParseItems(TokenKind::RightBracket, TokenKind::Identifier,
                                 {Messages::LayoutIdentifier, Messages::LayoutIdentifierOrSetEnd,
                                  Messages::LayoutCommaOrSetEnd});
        break;
    case TokenKind::LeftParen:
        Take();
        value.kind = ValueKind::StringList;
        value.items = ParseItems(TokenKind::RightParen, TokenKind::String,
                                 {Messages::LayoutString, Messages::LayoutStringOrListEnd,
                                  Messages::LayoutCommaOrListEnd});
        break;
    default:
        FailExpected(Messages::LayoutValue);
    }
    return value;
}

// Sets and string lists share one shape: items separated by commas, possibly none.
std::vector<std::string> Parser::ParseItems(TokenKind close, TokenKind itemKind, const ItemTexts& texts)
{
    // Strings give their decoded contents, identifiers their spelling, as Token::text is filled
    // for strings only.
    const auto textOf = [](const Token& item) {
        return item.kind == TokenKind::String ? item.text : std::string(item.spelling);
    };
    std::vector<std::string> items;
    if (current_.kind == itemKind) {
        items.push_back(textOf(Take()));
        // Once a comma is taken an item must follow, so a trailing comma as in "[a, ]" is refused
        // while "[]" is accepted.
        while (current_.kind == TokenKind::Comma) {
            Take();
            items.push_back(textOf(Expect(itemKind, texts.item)));
        }
    }
    // With no item read yet, an item could still have stood here; after one, only a comma or the
    // end could.
    Expect(close, items.empty() ? texts.itemOrEnd : texts.commaOrEnd);
    return items;
}

Token Parser::Take()
{
    // The next token is read as this one is taken, so a malformed token raises before the caller
    // can use the one in front of it.
    return std::exchange(current_, lexer_.Next());
}

Token Parser::Expect(TokenKind kind, std::string_view what)
{
    if (current_.kind != kind)
        FailExpected(what);
    return Take();
}

void Parser::FailExpected(std::string_view what) const
{
    throw LayoutError(current_.position, Messages::Format(Messages::LayoutExpected, {what, Describe(current_)}));
}

} // namespace

Object Parse(std::string_view text)
{
    // The tokens look into the text, which must stay alive until ParseDocument() returns.
    return Parser(text).ParseDocument();
}

} // namespace layout
