#include "telemetry/json_cursor.h"

#include "telemetry/json_text.h"

#include <unordered_set>

#include <fmt/format.h>

namespace korvane {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string describe_byte(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u < 0x7F) return fmt::format("'{}'", c);
    return fmt::format("byte 0x{:02X}", u);
}

}  // namespace

JsonCursor::JsonCursor(std::string_view text, std::size_t max_depth)
    : text_(text), max_depth_(max_depth) {}

bool JsonCursor::fail(std::string_view what) { return fail_at(token_start_, what); }

bool JsonCursor::fail_at(std::size_t offset, std::string_view what) {
    if (error_.empty()) error_ = fmt::format("{} at {}", what, position_text(offset));
    return false;
}

std::string JsonCursor::position_text(std::size_t offset) const {
    if (offset > text_.size()) offset = text_.size();
    std::size_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text_[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    return fmt::format("line {}, column {}", line, offset - line_start + 1);
}

void JsonCursor::skip_ws() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
        ++pos_;
    }
    token_start_ = pos_;
}

char JsonCursor::peek() {
    skip_ws();
    return pos_ < text_.size() ? text_[pos_] : '\0';
}

bool JsonCursor::expect_literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return fail("not a JSON value");
    pos_ += word.size();
    return true;
}

bool JsonCursor::read_null() {
    if (failed() || peek() != 'n') return false;
    return expect_literal("null");
}

bool JsonCursor::read_bool(bool& out) {
    if (failed()) return false;
    const char c = peek();
    if (c == 't') {
        out = true;
        return expect_literal("true");
    }
    if (c == 'f') {
        out = false;
        return expect_literal("false");
    }
    return fail("expected true or false");
}

bool JsonCursor::read_number(std::string_view& token, bool& integral) {
    if (failed()) return false;
    const char first = peek();
    if (first != '-' && !is_digit(first)) return fail("expected a number");
    const std::size_t start = pos_;
    const auto digits = [&] {
        const std::size_t from = pos_;
        while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
        return pos_ - from;
    };
    if (text_[pos_] == '-') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '0') {
        ++pos_;
    } else if (digits() == 0) {
        return fail("not a valid number");
    }
    integral = true;
    if (pos_ < text_.size() && text_[pos_] == '.') {
        ++pos_;
        integral = false;
        if (digits() == 0) return fail("not a valid number");
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
        ++pos_;
        integral = false;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
        if (digits() == 0) return fail("not a valid number");
    }
    token = text_.substr(start, pos_ - start);
    return true;
}

bool JsonCursor::read_hex4(std::uint32_t& out) {
    if (text_.size() - pos_ < 4) return fail("unfinished \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = text_[pos_++];
        out <<= 4;
        if (is_digit(c)) out |= static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') out |= static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') out |= static_cast<std::uint32_t>(c - 'A' + 10);
        else return fail("bad \\u escape");
    }
    return true;
}

bool JsonCursor::read_string(std::string& out, std::size_t max_bytes, std::string_view what) {
    if (failed()) return false;
    if (peek() != '"') return fail("expected a text");
    ++pos_;
    out.clear();
    while (true) {
        if (out.size() > max_bytes) return fail(fmt::format("{} longer than {} bytes", what, max_bytes));
        if (pos_ >= text_.size()) return fail("unfinished text");
        const char c = text_[pos_];
        const auto u = static_cast<unsigned char>(c);
        if (c == '"') {
            ++pos_;
            return true;
        }
        if (u < 0x20) return fail_at(pos_, "control character in a text");
        if (c != '\\') {
            const std::size_t n = utf8_length_at(text_, pos_);
            if (n == 0) return fail_at(pos_, "text is not valid UTF-8");
            out.append(text_.substr(pos_, n));
            pos_ += n;
            continue;
        }
        const std::size_t escape_at = pos_;
        ++pos_;
        if (pos_ >= text_.size()) return fail("unfinished text");
        switch (text_[pos_++]) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                std::uint32_t cp = 0;
                if (!read_hex4(cp)) return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF) return fail_at(escape_at, "lone surrogate in a text");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    std::uint32_t low = 0;
                    if (text_.substr(pos_, 2) != "\\u") return fail_at(escape_at, "lone surrogate in a text");
                    pos_ += 2;
                    if (!read_hex4(low)) return false;
                    if (low < 0xDC00 || low > 0xDFFF) return fail_at(escape_at, "lone surrogate in a text");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                append_utf8(out, cp);
                break;
            }
            default: return fail_at(escape_at, "bad escape in a text");
        }
    }
}

bool JsonCursor::enter() {
    if (depth_ >= max_depth_) return fail(fmt::format("nested more than {} deep", max_depth_));
    ++depth_;
    first_.push_back(1);
    ++pos_;
    return true;
}

bool JsonCursor::begin_object() {
    if (failed()) return false;
    if (peek() != '{') return fail("expected an object");
    return enter();
}

bool JsonCursor::begin_array() {
    if (failed()) return false;
    if (peek() != '[') return fail("expected an array");
    return enter();
}

bool JsonCursor::next_member(std::string& key, std::size_t max_key_bytes) {
    if (failed() || first_.empty()) return false;
    char c = peek();
    const bool first = first_.back() != 0;
    if (c == '}' && first) {
        ++pos_;
        first_.pop_back();
        --depth_;
        return false;
    }
    if (!first) {
        if (c == '}') {
            ++pos_;
            first_.pop_back();
            --depth_;
            return false;
        }
        if (c != ',') return fail(c == '\0' ? "unfinished object" : "expected ',' or '}' in an object");
        ++pos_;
        c = peek();
        if (c == '}') return fail("trailing comma in an object");
    }
    first_.back() = 0;
    if (c != '"') return fail("expected a member name");
    key_offset_ = token_start_;
    if (!read_string(key, max_key_bytes)) return false;
    if (peek() != ':') return fail("expected ':' after a member name");
    ++pos_;
    return true;
}

bool JsonCursor::next_item() {
    if (failed() || first_.empty()) return false;
    char c = peek();
    const bool first = first_.back() != 0;
    if (c == ']') {
        ++pos_;
        first_.pop_back();
        --depth_;
        return false;
    }
    if (!first) {
        if (c != ',') return fail(c == '\0' ? "unfinished array" : "expected ',' or ']' in an array");
        ++pos_;
        if (peek() == ']') return fail("trailing comma in an array");
    }
    first_.back() = 0;
    return true;
}

bool JsonCursor::skip_value() {
    if (failed()) return false;
    const char c = peek();
    if (c == '{') {
        if (!begin_object()) return false;
        std::unordered_set<std::string> keys;
        std::string key;
        while (next_member(key)) {
            if (!keys.insert(key).second) return fail_at(key_offset_, fmt::format("member \"{}\" given twice", key));
            if (!skip_value()) return false;
        }
        return !failed();
    }
    if (c == '[') {
        if (!begin_array()) return false;
        while (next_item()) {
            if (!skip_value()) return false;
        }
        return !failed();
    }
    if (c == '"') {
        std::string ignored;
        return read_string(ignored, text_.size());
    }
    if (c == 't' || c == 'f') {
        bool ignored = false;
        return read_bool(ignored);
    }
    if (c == 'n') return read_null();
    if (c == '\0') return fail("unexpected end of the text");
    std::string_view token;
    bool integral = false;
    if (c == '-' || is_digit(c)) return read_number(token, integral);
    return fail(fmt::format("unexpected {}", describe_byte(c)));
}

bool JsonCursor::finish() {
    if (failed()) return false;
    const char c = peek();
    if (pos_ < text_.size()) return fail(fmt::format("unexpected {} after the value", describe_byte(c)));
    return true;
}

}  // namespace korvane
