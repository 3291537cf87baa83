#include "platform/FormDesign.h"

#include "platform/DecimalText.h"

#include <algorithm>
#include <charconv>

#include "platform/Error.h"

namespace platform {

namespace {

[[noreturn]] void Fail(int line, std::string_view what) {
    std::wstring message = L"form design, line " + DecimalDigits(static_cast<std::uint64_t>(line)) + L": ";
    for (char c : what) message.push_back(static_cast<unsigned char>(c));
    throw Error(std::move(message));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == '.'; }

void AppendUtf16(std::wstring& out, char32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<wchar_t>(codePoint));
    } else {
        codePoint -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (codePoint >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF)));
    }
}

enum class TokenKind { Name, Integer, String, Symbol, EndOfText };

struct Token {
    TokenKind kind = TokenKind::EndOfText;
    int line = 0;
    std::string name;
    int integer = 0;
    std::wstring string;
    char symbol = 0;
};

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    Token Next() {
        SkipSpace();
        Token token;
        token.line = line_;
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
        } else if (c > ' ' && c < 0x7F) {
            Fail(line_, std::string("unexpected character '") + c + "'");
        } else {
            Fail(line_, "unexpected character");
        }
        return token;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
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
        if (error != std::errc() || end != text_.data() + pos_ || IsNameChar(Peek())) Fail(line_, "bad number");
        return value;
    }

    // 'text' with '' standing for one quote; the bytes between the quotes are UTF-8.
    void ReadQuoted(std::wstring& out) {
        ++pos_;
        for (;;) {
            if (AtEnd() || Peek() == '\r' || Peek() == '\n') Fail(line_, "unterminated string");
            if (Peek() == '\'') {
                ++pos_;
                if (Peek() != '\'') return;
                ++pos_;
                out.push_back(L'\'');
            } else {
                AppendUtf16(out, ReadUtf8());
            }
        }
    }

    char32_t ReadUtf8() {
        const auto lead = static_cast<unsigned char>(text_[pos_]);
        int extra = 0;
        char32_t codePoint = lead;
        if (lead >= 0xC0 && lead < 0xE0) {
            extra = 1;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2;
            codePoint = lead & 0x0F;
        } else if (lead >= 0xF0 && lead < 0xF8) {
            extra = 3;
            codePoint = lead & 0x07;
        } else if (lead >= 0x80) {
            Fail(line_, "invalid UTF-8");
        }
        ++pos_;
        for (int i = 0; i < extra; ++i) {
            const auto next = static_cast<unsigned char>(Peek());
            if ((next & 0xC0) != 0x80) Fail(line_, "invalid UTF-8");
            codePoint = (codePoint << 6) | (next & 0x3F);
            ++pos_;
        }
        constexpr char32_t kSmallestOfLength[] = {0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallestOfLength[extra] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            Fail(line_, "invalid UTF-8");
        }
        return codePoint;
    }

    // #13 is one UTF-16 code unit given by its decimal number.
    void ReadCharacterCode(std::wstring& out) {
        ++pos_;
        const size_t start = pos_;
        while (IsDigit(Peek())) ++pos_;
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + pos_, value);
        if (error != std::errc() || start == pos_ || value > 0xFFFF) Fail(line_, "bad character code");
        out.push_back(static_cast<wchar_t>(value));
    }

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
};

class Parser {
public:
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

    std::string ExpectName(std::string_view what) {
        if (current_.kind != TokenKind::Name) Fail(current_.line, std::string(what) + " expected");
        std::string name = std::move(current_.name);
        Advance();
        return name;
    }

    void ExpectSymbol(char symbol) {
        if (!IsSymbol(symbol)) Fail(current_.line, std::string("'") + symbol + "' expected");
        Advance();
    }

    DesignObject ParseObject() {
        if (!IsWord("object")) Fail(current_.line, "object expected");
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
            if (IsWord("object")) {
                object.children.push_back(ParseObject());
                continue;
            }
            const int propertyLine = current_.line;
            std::string name = ExpectName("property name");
            if (object.Find(name) != nullptr) Fail(propertyLine, name + " is stored twice");
            ExpectSymbol('=');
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
                if (IsSymbol('[')) return ParseSet();
                if (IsSymbol('(')) return ParseList();
                [[fallthrough]];
            case TokenKind::EndOfText:
                Fail(current_.line, "value expected");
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

DesignObject ParseFormDesign(std::string_view utf8Text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (utf8Text.starts_with(kByteOrderMark)) utf8Text.remove_prefix(kByteOrderMark.size());
    return Parser(utf8Text).ParseWindow();
}

}  // namespace platform
