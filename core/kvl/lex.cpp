#include "kvl/lex.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "kvl/unicode.h"
#include "kvl/words.h"
#include "telemetry/json_text.h"

namespace korvane::kvl {

FormulaError FormulaError::bad_character(char32_t c) {
    FormulaError e;
    e.kind = FormulaErrorKind::BadCharacter;
    e.character = c;
    return e;
}

FormulaError FormulaError::unknown_name(std::string name) {
    FormulaError e;
    e.kind = FormulaErrorKind::UnknownName;
    e.text = std::move(name);
    return e;
}

FormulaError FormulaError::wrong_argument_count(std::size_t takes, std::size_t given, std::string name) {
    FormulaError e;
    e.kind = FormulaErrorKind::WrongArgumentCount;
    e.takes = takes;
    e.given = given;
    e.text = std::move(name);
    return e;
}

FormulaError FormulaError::expected_found(std::string expected, std::string found) {
    FormulaError e;
    e.kind = FormulaErrorKind::Expected;
    e.expected = std::move(expected);
    e.found = std::move(found);
    return e;
}

FormulaError FormulaError::empty() { return FormulaError{}; }

FormulaError FormulaError::message(std::string text) {
    FormulaError e;
    e.kind = FormulaErrorKind::Message;
    e.text = std::move(text);
    return e;
}

FormulaError FormulaError::too_deep() {
    FormulaError e;
    e.kind = FormulaErrorKind::TooDeep;
    return e;
}

FormulaError FormulaError::too_long_chain() {
    return message(
        fmt::format("this formula chains more than {} operators — split it with lets", max_formula_height));
}

FormulaError at_span(std::size_t start, std::size_t end, FormulaError inner) {
    if (start >= end) return inner;
    FormulaError e;
    e.kind = FormulaErrorKind::At;
    e.start = start;
    e.end = end;
    e.inner = std::make_shared<const FormulaError>(std::move(inner));
    return e;
}

namespace {

bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }

bool starts_name(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 0x80 && is_alphabetic(c));
}

std::optional<TokenKind> keyword(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, TokenKind>, 6> words{{
        {"if", TokenKind::If},
        {"then", TokenKind::Then},
        {"else", TokenKind::Else},
        {"and", TokenKind::And},
        {"or", TokenKind::Or},
        {"not", TokenKind::Not},
    }};
    for (const auto& [w, kind] : words) {
        if (w == word) return kind;
    }
    return std::nullopt;
}

std::optional<TokenKind> single_character(char32_t c) {
    switch (c) {
        case '+': return TokenKind::Plus;
        case '-': return TokenKind::Minus;
        case '*': return TokenKind::Star;
        case '/': return TokenKind::Slash;
        case '%': return TokenKind::Percent;
        case '^': return TokenKind::Caret;
        case '(': return TokenKind::LeftParen;
        case ')': return TokenKind::RightParen;
        case ',': return TokenKind::Comma;
        case '?': return TokenKind::Question;
        case ':': return TokenKind::Colon;
        default: return std::nullopt;
    }
}

// A run of digits and points as a float: none unless the whole run reads. A run too large
// for a float reads as infinity, as the correctly rounded conversion gives.
std::optional<float> read_number_run(std::string_view run) {
    if (std::count(run.begin(), run.end(), '.') > 1 || run == ".") return std::nullopt;
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(run.data(), run.data() + run.size(), value, std::chars_format::fixed);
    if (ptr != run.data() + run.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Tiny runs round to zero, huge ones (a digit other than 0 before the point) to infinity.
        const auto first_digit = run.find_first_of("123456789");
        const bool huge = first_digit < std::min(run.find('.'), run.size());
        return huge ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    if (ec != std::errc{}) return std::nullopt;
    return value;
}

}  // namespace

std::expected<std::vector<Token>, FormulaError> lex_formula(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        const Utf8Char c = utf8_char_at(text, at);
        if (is_white_space(c.code)) {
            at = c.end;
            continue;
        }
        const bool point_then_digit =
            c.code == '.' && c.end < text.size() && is_ascii_digit(static_cast<unsigned char>(text[c.end]));
        if (is_ascii_digit(c.code) || point_then_digit) {
            std::size_t end = c.end;
            while (end < text.size() && (is_ascii_digit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
            const std::string_view run = text.substr(at, end - at);
            const auto value = read_number_run(run);
            if (!value) return std::unexpected(FormulaError::expected_found("a number", std::string(run)));
            tokens.push_back({TokenKind::Number, *value, {}, at, end});
            at = end;
            continue;
        }
        if (starts_name(c.code)) {
            std::size_t end = c.end;
            while (end < text.size()) {
                const Utf8Char next = utf8_char_at(text, end);
                if (!is_word_char(next.code)) break;
                end = next.end;
            }
            std::string word(text.substr(at, end - at));
            if (const auto kind = keyword(word)) {
                tokens.push_back({*kind, 0.0f, {}, at, end});
            } else {
                tokens.push_back({TokenKind::Name, 0.0f, std::move(word), at, end});
            }
            at = end;
            continue;
        }
        if (c.code == '"') {
            const auto close = text.find('"', c.end);
            if (close == std::string_view::npos) {
                return std::unexpected(at_span(
                    at, text.size(),
                    FormulaError::expected_found("a `\"` to close the text", "the end of the line")));
            }
            tokens.push_back({TokenKind::Text, 0.0f, std::string(text.substr(c.end, close - c.end)), at, close + 1});
            at = close + 1;
            continue;
        }
        if (const auto kind = single_character(c.code)) {
            tokens.push_back({*kind, 0.0f, {}, at, c.end});
            at = c.end;
            continue;
        }
        const bool equals_next = c.end < text.size() && text[c.end] == '=';
        if (c.code == '<' || c.code == '>') {
            const TokenKind kind = c.code == '<' ? (equals_next ? TokenKind::LessEqual : TokenKind::Less)
                                                 : (equals_next ? TokenKind::GreaterEqual : TokenKind::Greater);
            const std::size_t end = c.end + (equals_next ? 1 : 0);
            tokens.push_back({kind, 0.0f, {}, at, end});
            at = end;
            continue;
        }
        if (c.code == '=') {
            if (!equals_next) {
                return std::unexpected(
                    at_span(at, c.end, FormulaError::expected_found("`==` to compare two things", "=")));
            }
            tokens.push_back({TokenKind::EqualEqual, 0.0f, {}, at, c.end + 1});
            at = c.end + 1;
            continue;
        }
        if (c.code == '!' && equals_next) {
            tokens.push_back({TokenKind::NotEqual, 0.0f, {}, at, c.end + 1});
            at = c.end + 1;
            continue;
        }
        return std::unexpected(at_span(at, c.end, FormulaError::bad_character(c.code)));
    }
    if (tokens.empty()) return std::unexpected(FormulaError::empty());
    return tokens;
}

std::string shortest_float_text(float value) {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    // The shortest digits in scientific form, then written out without the exponent.
    std::array<char, 64> buffer{};
    const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    if (ec != std::errc{}) return fmt::format("{}", value);
    const std::string_view sci(buffer.data(), static_cast<std::size_t>(ptr - buffer.data()));
    const auto e = sci.find('e');
    std::string_view mantissa = sci.substr(0, e);
    int exponent = 0;
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    std::string out;
    if (mantissa.starts_with('-')) {
        out.push_back('-');
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') digits.push_back(c);
    }
    const int point = exponent + 1;  // digits before the decimal point
    if (point <= 0) {
        out += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        out += digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
    }
    return out;
}

std::string token_text(const Token& token) {
    switch (token.kind) {
        case TokenKind::Number: return shortest_float_text(token.number);
        case TokenKind::Name: return token.text;
        case TokenKind::Text: return "\"" + token.text + "\"";
        case TokenKind::Plus: return "+";
        case TokenKind::Minus: return "-";
        case TokenKind::Star: return "*";
        case TokenKind::Slash: return "/";
        case TokenKind::Percent: return "%";
        case TokenKind::Caret: return "^";
        case TokenKind::LeftParen: return "(";
        case TokenKind::RightParen: return ")";
        case TokenKind::Comma: return ",";
        case TokenKind::Less: return "<";
        case TokenKind::LessEqual: return "<=";
        case TokenKind::Greater: return ">";
        case TokenKind::GreaterEqual: return ">=";
        case TokenKind::EqualEqual: return "==";
        case TokenKind::NotEqual: return "!=";
        case TokenKind::If: return "if";
        case TokenKind::Then: return "then";
        case TokenKind::Else: return "else";
        case TokenKind::Question: return "?";
        case TokenKind::Colon: return ":";
        case TokenKind::And: return "and";
        case TokenKind::Or: return "or";
        case TokenKind::Not: return "not";
    }
    return {};
}

namespace {

TokenClass class_of(const std::vector<Token>& tokens, std::size_t i) {
    const Token& t = tokens[i];
    switch (t.kind) {
        case TokenKind::Number: return TokenClass::Number;
        case TokenKind::Name: {
            const bool called = i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::LeftParen;
            if (called) return find_function(t.text) != nullptr ? TokenClass::Function : TokenClass::Unknown;
            if (find_action(t.text) != nullptr) return TokenClass::Keyword;
            return find_channel(t.text) ? TokenClass::Channel : TokenClass::Unknown;
        }
        case TokenKind::If:
        case TokenKind::Then:
        case TokenKind::Else:
        case TokenKind::And:
        case TokenKind::Or:
        case TokenKind::Not: return TokenClass::Keyword;
        case TokenKind::Text:
        case TokenKind::LeftParen:
        case TokenKind::RightParen:
        case TokenKind::Comma: return TokenClass::Punctuation;
        default: return TokenClass::Operator;
    }
}

void append_classed(std::vector<ClassedRange>& out, const std::vector<Token>& tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i) out.push_back({tokens[i].start, tokens[i].end, class_of(tokens, i)});
}

}  // namespace

std::vector<ClassedRange> line_tokens(std::string_view line) {
    std::vector<ClassedRange> out;
    auto lexed = lex_formula(line);
    if (lexed) {
        append_classed(out, *lexed);
        return out;
    }
    const FormulaError& error = lexed.error();
    if (error.kind != FormulaErrorKind::At) return out;
    if (auto before = lex_formula(line.substr(0, error.start))) append_classed(out, *before);
    if (error.start < line.size()) out.push_back({error.start, line.size(), TokenClass::Unknown});
    return out;
}

std::optional<std::pair<std::size_t, std::size_t>> word_at_cursor(std::string_view line, std::size_t cursor) {
    cursor = std::min(cursor, line.size());
    if (cursor == 0) return std::nullopt;
    if (cursor < line.size() && (static_cast<unsigned char>(line[cursor]) & 0xC0) == 0x80) return std::nullopt;
    if (!is_word_char(utf8_char_before(line, cursor).code)) return std::nullopt;
    std::size_t start = cursor;
    while (start > 0) {
        const Utf8Char c = utf8_char_before(line, start);
        if (!is_word_char(c.code)) break;
        start = c.start;
    }
    std::size_t end = cursor;
    while (end < line.size()) {
        const Utf8Char c = utf8_char_at(line, end);
        if (!is_word_char(c.code)) break;
        end = c.end;
    }
    if (is_ascii_digit(static_cast<unsigned char>(line[start]))) return std::nullopt;
    return std::pair{start, end};
}

std::string formula_error_text(const FormulaError& error) {
    switch (error.kind) {
        case FormulaErrorKind::BadCharacter: {
            std::string c;
            append_utf8(c, static_cast<std::uint32_t>(error.character));
            return fmt::format("there is no `{}` in KVL", c);
        }
        case FormulaErrorKind::UnknownName: return fmt::format("`{}` is not a channel or a function", error.text);
        case FormulaErrorKind::WrongArgumentCount:
            return fmt::format("`{}` takes {} argument(s), and was given {}", error.text, error.takes, error.given);
        case FormulaErrorKind::Expected: return fmt::format("expected {}, found `{}`", error.expected, error.found);
        case FormulaErrorKind::Empty: return "there is no formula here";
        case FormulaErrorKind::Message: return error.text;
        case FormulaErrorKind::TooDeep: return "this formula is nested too deeply to read";
        case FormulaErrorKind::At: return error.inner ? formula_error_text(*error.inner) : std::string();
    }
    return {};
}

std::string formula_error_plain_text(const FormulaError& error) {
    std::string text = formula_error_text(error);
    std::erase(text, '`');
    return text;
}

}  // namespace korvane::kvl
