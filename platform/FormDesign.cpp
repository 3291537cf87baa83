/*
 * Turns the text of a form design into a tree of DesignObject and reads typed values back out of
 * it. ParseFormDesign runs a Parser over the text; the Parser holds one token of lookahead, drawn
 * from a Lexer, and descends through objects, properties and values. Each parsing step starts with
 * its first token in current_ and leaves the token after its construct there. Errors in the text
 * go through Fail, which raises Error with a line number, so no partial tree is returned.
 * Properties keep their line so that a later complaint about their value can still name it.
 */
#include "platform/FormDesign.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "platform/DecimalText.h"
#include "platform/Error.h"

namespace platform {

namespace {

[[noreturn]] void Fail(int line, std::string_view what) {
    std::wstring message = L"form design, line " + DecimalDigits(static_cast<std::uint64_t>(line)) + L": ";
    // Widened through unsigned char: where char is signed, a byte above 0x7F would otherwise be
    // sign-extended into a different wide character.
    for (char c : what) message.push_back(static_cast<unsigned char>(c));
    throw Error(std::move(message));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
// The dot counts as a name character, so a dotted name is one token, and 1.5 is refused as a bad
// number instead of splitting at the dot.
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == '.'; }
bool IsPrintable(char c) { return c >= ' ' && c < 0x7F; }

std::string ByteText(char c) {
    const auto byte = static_cast<unsigned char>(c);
    char digits[2];
    char* end = std::to_chars(digits, std::end(digits), byte, 16).ptr;
    // to_chars writes no leading zero, so a line feed, byte 10, yields a and comes out as 0x0a.
    return (byte < 0x10 ? "0x0" : "0x") + std::string(digits, end);
}

enum class TokenKind { Name, Integer, String, Symbol, EndOfText };

// Only the field that matches kind carries a value; line is where the token starts.
struct Token {
    TokenKind kind = TokenKind::EndOfText;
    int line = 0;
    std::string name;
    int integer = 0;
    std::wstring string;
    char symbol = 0;
};

// Cuts the text into tokens on demand. It holds only a view, so the text must outlive it.
class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    Token Next() {
        SkipSpace();
        Token token;
        token.line = line_;
        // The default kind is EndOfText, so further calls at the end keep giving that token.
        if (AtEnd()) return token;
        const char c = Peek();
        if (IsLetter(c)) {
            token.kind = TokenKind::Name;
            while (IsNameChar(Peek())) token.name.push_back(text_[pos_++]);
        } else if (IsDigit(c) || c == '-') {
            token.kind = TokenKind::Integer;
            token.integer = ReadInteger();
        } else if (c == '\'' || c == '#') {
            token.kind = TokenKind::String;
            // Adjoining pieces form one string: 'a'#13'b' is three characters. A blank between
            // pieces ends the token, which is how list items stay apart.
            while (Peek() == '\'' || Peek() == '#') {
                if (Peek() == '\'') {
                    ReadQuoted(token.string);
                } else {
                    ReadCharacterCode(token.string);
                }
            }
        } else if (std::string_view("=:[](),").find(c) != std::string_view::npos) {
            token.kind = TokenKind::Symbol;
            token.symbol = c;
            ++pos_;
        } else if (IsPrintable(c)) {
            Fail(line_, std::string("unexpected character '") + c + "'");
        } else {
            Fail(line_, "unexpected byte " + ByteText(c));
        }
        return token;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    // The null character stands for the end and belongs to no token class, so loops over Peek stop
    // there without a check of their own.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n')) {
            if (Peek() == '\n') ++line_;
            ++pos_;
        }
    }

    int ReadInteger() {
        const size_t start = pos_;
        if (Peek() == '-') ++pos_;
        while (IsDigit(Peek())) ++pos_;
        int value = 0;
        const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + pos_, value);
        // Refused are a lone minus, a number beyond int and a number running into a name, such as
        // 12ab; the rest of the word is then skipped so that the message shows it whole.
        if (error != std::errc() || end != text_.data() + pos_ || IsNameChar(Peek())) {
            while (IsNameChar(Peek())) ++pos_;
            Fail(line_, "bad number " + std::string(text_.substr(start, pos_ - start)));
        }
        return value;
    }

    // 'text' with '' standing for one quote.
    void ReadQuoted(std::wstring& out) {
        ++pos_;
        for (;;) {
            if (AtEnd() || Peek() == '\r' || Peek() == '\n') Fail(line_, "unterminated string");
            if (Peek() == '\'') {
                ++pos_;
                // A quote not followed by another closes the string, so '' alone is empty and
                // 'it''s' gives it's.
                if (Peek() != '\'') return;
                ++pos_;
                out.push_back(L'\'');
            } else if (IsPrintable(Peek())) {
                out.push_back(static_cast<wchar_t>(text_[pos_++]));
            } else {
                Fail(line_, "byte " + ByteText(Peek()) +
                                " in a string: characters other than printable ASCII are written as #codes");
            }
        }
    }

    // #13 is one UTF-16 code unit given by its decimal number.
    void ReadCharacterCode(std::wstring& out) {
        ++pos_;
        const size_t start = pos_;
        while (IsDigit(Peek())) ++pos_;
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + pos_, value);
        // A # without digits fails here too. A character above 0xFFFF takes two codes, its
        // surrogate pair: #55357#56832 for U+1F600.
        if (error != std::errc() || start == pos_ || value > 0xFFFF) {
            Fail(line_, "bad character code #" + std::string(text_.substr(start, pos_ - start)));
        }
        out.push_back(static_cast<wchar_t>(value));
    }

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
};

class Parser {
public:
    // Reads the first token at once, so an error in it is raised from the constructor.
    explicit Parser(std::string_view text) : lexer_(text) { Advance(); }

    DesignObject ParseWindow() {
        DesignObject window = ParseObject();
        if (current_.kind != TokenKind::EndOfText) Fail(current_.line, "text after the last end");
        return window;
    }

private:
    void Advance() { current_ = lexer_.Next(); }
    bool IsWord(std::string_view word) const { return current_.kind == TokenKind::Name && current_.name == word; }
    bool IsSymbol(char symbol) const { return current_.kind == TokenKind::Symbol && current_.symbol == symbol; }

    std::string Found() const {
        switch (current_.kind) {
            case TokenKind::Name: return current_.name;
            case TokenKind::Integer: return "a number";
            case TokenKind::String: return "a string";
            case TokenKind::Symbol: return std::string("'") + current_.symbol + "'";
            case TokenKind::EndOfText: break;
        }
        return "the end of the text";
    }

    [[noreturn]] void FailExpected(std::string_view what) const {
        Fail(current_.line, std::string(what) + " expected, found " + Found());
    }

    std::string ExpectName(std::string_view what) {
        if (current_.kind != TokenKind::Name) FailExpected(what);
        std::string name = std::move(current_.name);
        Advance();
        return name;
    }

    void ExpectSymbol(char symbol) {
        if (!IsSymbol(symbol)) FailExpected(std::string("'") + symbol + "'");
        Advance();
    }

    DesignObject ParseObject() {
        if (!IsWord("object")) FailExpected("object");
        // Kept for the missing-end error, which points to the opening line rather than to the end
        // of the text.
        const int line = current_.line;
        Advance();
        DesignObject object;
        object.name = ExpectName("object name");
        ExpectSymbol(':');
        object.className = ExpectName("class name");
        for (;;) {
            if (current_.kind == TokenKind::EndOfText) Fail(line, "object " + object.name + " has no end");
            if (IsWord("end")) {
                Advance();
                return object;
            }
            // Children may stand between properties; the recursive call consumes the child's own
            // end.
            if (IsWord("object")) {
                object.children.push_back(ParseObject());
                continue;
            }
            const int propertyLine = current_.line;
            std::string name = ExpectName("property name");
            // With duplicates refused, the first match in Find is the only one.
            if (object.Find(name) != nullptr) Fail(propertyLine, name + " is stored twice");
            ExpectSymbol('=');
            // The words end and object are ordinary Name tokens, so without this check ParseValue
            // would take them as identifiers and the object would lose its end.
            if (current_.kind == TokenKind::EndOfText || IsWord("end") || IsWord("object")) {
                Fail(propertyLine, name + " has no value");
            }
            object.properties.push_back({std::move(name), ParseValue(), propertyLine});
        }
    }

    DesignValue ParseValue() {
        DesignValue value;
        switch (current_.kind) {
            case TokenKind::Integer:
                value = current_.integer;
                break;
            case TokenKind::Name:
                value = DesignIdentifier{std::move(current_.name)};
                break;
            case TokenKind::String:
                value = std::move(current_.string);
                break;
            case TokenKind::Symbol:
                // Sets and lists consume their closing bracket themselves, so they return before
                // the Advance below; any other symbol falls through to the error.
                if (IsSymbol('[')) return ParseSet();
                if (IsSymbol('(')) return ParseList();
                [[fallthrough]];
            case TokenKind::EndOfText:
                FailExpected("value");
        }
        Advance();
        return value;
    }

    DesignSet ParseSet() {
        Advance();
        DesignSet set;
        if (IsSymbol(']')) {
            Advance();
            return set;
        }
        for (;;) {
            // After a comma a member must follow, so [a,] is refused while [] is an empty set.
            set.members.push_back(ExpectName("set member"));
            if (IsSymbol(']')) {
                Advance();
                return set;
            }
            ExpectSymbol(',');
        }
    }

    // ( 'a' 'b' ) or ( 572 319 ): the first element decides which; an empty list is an empty item list.
    DesignValue ParseList() {
        Advance();
        if (current_.kind == TokenKind::Integer) {
            DesignIntegerList integers;
            while (current_.kind == TokenKind::Integer) {
                integers.push_back(current_.integer);
                Advance();
            }
            // A list cannot mix kinds: in (1 'a') the loop stops at the string and this call
            // reports that ')' was expected.
            ExpectSymbol(')');
            return integers;
        }
        DesignItemList items;
        while (current_.kind == TokenKind::String) {
            items.push_back(std::move(current_.string));
            Advance();
        }
        ExpectSymbol(')');
        return items;
    }

    Lexer lexer_;
    Token current_;
};

}  // namespace

// Names compare case-sensitively. The pointer leads into properties and holds only until that
// container changes.
const DesignProperty* DesignObject::Find(std::string_view propertyName) const {
    const auto found = std::ranges::find(properties, propertyName, &DesignProperty::name);
    return found == properties.end() ? nullptr : &*found;
}

int DesignObject::IntOr(std::string_view propertyName, int fallback) const {
    const int* value = Get<int>(propertyName);
    return value != nullptr ? *value : fallback;
}

bool DesignObject::BoolOr(std::string_view propertyName, bool fallback) const {
    const DesignIdentifier* value = Get<DesignIdentifier>(propertyName);
    if (value == nullptr) return fallback;
    if (value->name == "True") return true;
    if (value->name == "False") return false;
    // Any identifier but the two exact spellings above is an error, not a reason to use the
    // fallback.
    ThrowWrongKind(*Find(propertyName));
}

std::wstring DesignObject::TextOr(std::string_view propertyName, std::wstring_view fallback) const {
    const std::wstring* value = Get<std::wstring>(propertyName);
    return value != nullptr ? *value : std::wstring(fallback);
}

std::string DesignObject::IdentifierOr(std::string_view propertyName, std::string_view fallback) const {
    const DesignIdentifier* value = Get<DesignIdentifier>(propertyName);
    return value != nullptr ? value->name : std::string(fallback);
}

void DesignObject::ThrowWrongKind(const DesignProperty& property) {
    Fail(property.line, property.name + " has the wrong kind of value");
}

// The text needs to live only until this returns, since the tokens copy names and strings out of
// it.
DesignObject ParseFormDesign(std::string_view text) { return Parser(text).ParseWindow(); }

}  // namespace platform
