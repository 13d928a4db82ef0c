// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/storedlayout/Lexer.h"

#include "frame/core/Messages.h"

#include <algorithm>

namespace layout {

namespace {

// Turns layout text into tokens, one for each call of Next(). Next() skips blanks and '#'
// comments, looks at the next character and hands over to the routine for words, integers or
// strings, or takes a punctuation mark itself. The routines share the read offset and the line and
// column, which Advance() moves together so that reported places match the text. Characters beyond
// ASCII are accepted only in comments and strings, where each is checked as UTF-8 before it is
// passed over. Malformed input raises LayoutError instead of yielding a token.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || IsDigit(c); }
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int HexDigit(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Strict: no overlong forms, no surrogates, nothing above U+10FFFF. Returns 0 when invalid.
std::size_t SequenceLength(std::string_view text, std::size_t at)
{
    // Bytes past the end read as 0, which lies below every range checked here, so a sequence cut
    // off by the end of the text is refused without reading outside it.
    const auto byte = [&](std::size_t i) -> unsigned {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would encode something under U+0800, an overlong form;
        // after ED one above 9F would reach the surrogates at U+D800.
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 needs at least 90 to reach U+10000, and F4 at most 8F to stay within U+10FFFF.
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned next = byte(i);
        if (next < low || next > high)
            return 0;
        // Only the second byte can have a narrowed range; the later ones take any continuation
        // byte.
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

// Expects a valid code point and checks nothing itself; LexEscape() refuses surrogates and values
// above U+10FFFF first. U+20AC, for example, takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t code)
{
    const auto put = [&](unsigned bits) { out += static_cast<char>(bits); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

} // namespace

Token Lexer::Next()
{
    SkipSpaceAndComments();
    // Taken after the skipping, so that a token's place is its first character and not the blanks
    // before it.
    const Position position = here_;
    const std::size_t start = offset_;
    if (AtEnd())
        return Finish(TokenKind::End, start, position);
    const char c = Current();
    if (IsIdentifierStart(c))
        return LexIdentifier();
    // A sign counts only with a digit right behind it: "-5" is an integer, while "- 5" fails at
    // the sign as an unexpected character.
    const bool signedNumber = (c == '-' || c == '+') && offset_ + 1 < source_.size() && IsDigit(source_[offset_ + 1]);
    if (IsDigit(c) || signedNumber)
        return LexInteger();
    if (c == '"')
        return LexString();

    TokenKind kind;
    switch (c) {
    case '{': kind = TokenKind::LeftBrace; break;
    case '}': kind = TokenKind::RightBrace; break;
    case '[': kind = TokenKind::LeftBracket; break;
    case ']': kind = TokenKind::RightBracket; break;
    case '(': kind = TokenKind::LeftParen; break;
    case ')': kind = TokenKind::RightParen; break;
    case ':': kind = TokenKind::Colon; break;
    case '.': kind = TokenKind::Dot; break;
    case ',': kind = TokenKind::Comma; break;
    default: FailUnexpected();
    }
    Advance();
    return Finish(kind, start, position);
}

// Columns count characters, not bytes: a two-byte letter adds one, because its continuation byte
// is passed over without counting. A tab also adds one.
void Lexer::Advance(std::size_t bytes)
{
    for (; bytes > 0 && !AtEnd(); --bytes, ++offset_) {
        if (source_[offset_] == '\n') {
            ++here_.line;
            here_.column = 1;
        } else if (!IsContinuationByte(source_[offset_])) {
            ++here_.column;
        }
    }
}

void Lexer::SkipSpaceAndComments()
{
    for (;;) {
        // At the end Current() gives '\0', which matches neither blanks nor '#', so the loop stops
        // there.
        const char c = Current();
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            Advance();
        } else if (c == '#') {
            // The line break is left for the next round, where Advance() counts the new line.
            // Stepping by whole sequences makes malformed UTF-8 raise even inside a comment.
            while (!AtEnd() && Current() != '\n')
                Advance(Utf8Length());
        } else {
            return;
        }
    }
}

Token Lexer::Finish(TokenKind kind, std::size_t start, Position position) const
{
    Token token;
    token.kind = kind;
    token.position = position;
    // The spelling is a view into the source, so a token must not outlive the text it was cut
    // from.
    token.spelling = source_.substr(start, offset_ - start);
    return token;
}

Token Lexer::LexIdentifier()
{
    const Position position = here_;
    const std::size_t start = offset_;
    while (IsIdentifierChar(Current()))
        Advance();
    Token token = Finish(TokenKind::Identifier, start, position);
    // The comparison is exact: "True" stays an identifier.
    if (token.spelling == "true" || token.spelling == "false")
        token.kind = TokenKind::Boolean;
    return token;
}

Token Lexer::LexInteger()
{
    // The size of the lowest 32-bit value, one more than the highest: -2147483648 passes,
    // 2147483648 is out of range. It needs 64 bits to be held as a positive number.
    constexpr std::int64_t kNegativeLimit = 2147483648;
    const Position position = here_;
    const std::size_t start = offset_;
    const bool negative = Current() == '-';
    if (Current() == '-' || Current() == '+')
        Advance();
    // Clamped just past the limit, so that any number of digits cannot overflow.
    std::int64_t magnitude = 0;
    while (IsDigit(Current())) {
        magnitude = std::min(magnitude * 10 + (Current() - '0'), kNegativeLimit + 1);
        Advance();
    }
    // "12ab" is refused at the 'a' rather than split into a number and a word. This comes before
    // the range check, so it wins when both apply.
    if (IsIdentifierChar(Current()))
        FailUnexpected();
    if (magnitude > (negative ? kNegativeLimit : kNegativeLimit - 1))
        throw LayoutError(position, std::string(Messages::LayoutIntegerOutOfRange));
    Token token = Finish(TokenKind::Integer, start, position);
    // Negated while still 64 bits wide, since 2147483648 has no positive 32-bit form.
    token.integer = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return token;
}

Token Lexer::LexString()
{
    const Position position = here_;
    const std::size_t start = offset_;
    Advance();
    std::string text;
    for (;;) {
        const char c = Current();
        // AtEnd() is asked as well because a '\0' from Current() may also be a real character of
        // the text. The error points at the opening quote, not at the place where the line broke
        // off.
        if (AtEnd() || c == '\n' || c == '\r')
            throw LayoutError(position, std::string(Messages::LayoutUnterminatedString));
        if (c == '"') {
            Advance();
            break;
        }
        if (c == '\\') {
            LexEscape(text);
        } else {
            const std::size_t length = Utf8Length();
            text.append(source_.substr(offset_, length));
            Advance(length);
        }
    }
    Token token = Finish(TokenKind::String, start, position);
    token.text = std::move(text);
    return token;
}

void Lexer::LexEscape(std::string& out)
{
    // The place of the backslash, so that a bad escape is reported where it begins, however far it
    // was read.
    const Position position = here_;
    Advance();
    const char c = Current();
    if (AtEnd() || c == '\n' || c == '\r')
        return; // the string is cut off; the caller reports that
    Advance();
    switch (c) {
    case '"': out += '"'; return;
    case '\\': out += '\\'; return;
    case 'n': out += '\n'; return;
    case 't': out += '\t'; return;
    case 'u': break;
    default: throw LayoutError(position, std::string(Messages::LayoutInvalidEscape));
    }
    if (Current() != '{')
        throw LayoutError(position, std::string(Messages::LayoutInvalidEscape));
    Advance();
    char32_t code = 0;
    int digits = 0;
    for (; digits < 6 && HexDigit(Current()) >= 0; ++digits) {
        code = code * 16 + static_cast<char32_t>(HexDigit(Current()));
        Advance();
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (digits == 0 || Current() != '}' || code > 0x10FFFF || surrogate)
        throw LayoutError(position, std::string(Messages::LayoutInvalidEscape));
    Advance();
    AppendUtf8(out, code);
}

std::size_t Lexer::Utf8Length() const
{
    const std::size_t length = SequenceLength(source_, offset_);
    if (length == 0)
        FailHere(std::string(Messages::LayoutInvalidUtf8));
    return length;
}

void Lexer::FailHere(const std::string& message) const
{
    throw LayoutError(here_, message);
}

// Control characters are shown by number, 0x1F as U+001F, since they would be unreadable in a
// message. Others are quoted whole; if the bytes there are not valid UTF-8, Utf8Length() raises
// its own error instead.
void Lexer::FailUnexpected() const
{
    const auto c = static_cast<unsigned char>(Current());
    if (c < 0x20 || c == 0x7F) {
        constexpr char kHex[] = "0123456789ABCDEF";
        FailHere(Messages::Format(Messages::LayoutUnexpectedCharacter,
                                  {std::string("U+00") + kHex[c >> 4] + kHex[c & 0xF]}));
    }
    // Appended, not "'" + std::string(...): GCC 12 sees a false overlap (-Wrestrict)
    // in the prepend of an optimised build.
    FailHere(Messages::Format(Messages::LayoutUnexpectedCharacter,
                              {std::string("'").append(source_.substr(offset_, Utf8Length())).append("'")}));
}

} // namespace layout
