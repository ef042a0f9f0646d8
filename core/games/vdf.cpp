#include "games/vdf.h"

#include <fmt/format.h>

#include "games/assetto_corsa/ini.h"

namespace korvane::games {

namespace {

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
    }

    enum class Kind { End, Open, Close, Text, Error };
    struct Token {
        Kind kind;
        std::string text;
    };

    Token next() {
        skip_blanks_and_comments();
        if (at_ >= text_.size()) return {Kind::End, {}};
        const char c = text_[at_];
        if (c == '{') { ++at_; return {Kind::Open, {}}; }
        if (c == '}') { ++at_; return {Kind::Close, {}}; }
        if (c == '"') return quoted();
        std::string bare;
        while (at_ < text_.size() && !is_blank(text_[at_]) && text_[at_] != '{' && text_[at_] != '}' &&
               text_[at_] != '"') {
            bare.push_back(text_[at_++]);
        }
        return {Kind::Text, std::move(bare)};
    }

private:
    static bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    void skip_blanks_and_comments() {
        while (at_ < text_.size()) {
            if (is_blank(text_[at_])) {
                ++at_;
            } else if (text_.substr(at_, 2) == "//") {
                const auto eol = text_.find('\n', at_);
                at_ = eol == std::string_view::npos ? text_.size() : eol + 1;
            } else {
                break;
            }
        }
    }

    Token quoted() {
        ++at_;
        std::string out;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return {Kind::Text, std::move(out)};
            if (c == '\\' && at_ < text_.size()) {
                const char e = text_[at_++];
                switch (e) {
                    case 'n': out.push_back('\n'); break;
                    case 't': out.push_back('\t'); break;
                    default: out.push_back(e); break;  // \\ and \" and anything else literally
                }
                continue;
            }
            out.push_back(c);
        }
        return {Kind::Error, "a quoted text is not closed"};
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

std::expected<void, std::string> parse_entries(Lexer& lex, std::vector<VdfNode>& out, std::size_t depth,
                                               bool inside_block) {
    for (;;) {
        auto key = lex.next();
        switch (key.kind) {
            case Lexer::Kind::End:
                if (inside_block) return std::unexpected(std::string("a { block is not closed"));
                return {};
            case Lexer::Kind::Close:
                if (!inside_block) return std::unexpected(std::string("a } closes no block"));
                return {};
            case Lexer::Kind::Open:
                return std::unexpected(std::string("a { block has no name"));
            case Lexer::Kind::Error:
                return std::unexpected(key.text);
            case Lexer::Kind::Text:
                break;
        }
        auto value = lex.next();
        VdfNode node;
        node.key = std::move(key.text);
        if (value.kind == Lexer::Kind::Text) {
            node.value = std::move(value.text);
        } else if (value.kind == Lexer::Kind::Open) {
            if (depth + 1 > k_max_vdf_depth) return std::unexpected(std::string("blocks nest too deep"));
            node.is_block = true;
            if (auto r = parse_entries(lex, node.children, depth + 1, true); !r) return r;
        } else if (value.kind == Lexer::Kind::Error) {
            return std::unexpected(value.text);
        } else {
            return std::unexpected(fmt::format("\"{}\" has no value", node.key));
        }
        out.push_back(std::move(node));
    }
}

}  // namespace

const VdfNode* VdfNode::child(std::string_view name) const {
    for (const auto& c : children) {
        if (equal_ascii_nocase(c.key, name)) return &c;
    }
    return nullptr;
}

std::expected<std::vector<VdfNode>, std::string> parse_vdf(std::string_view text) {
    if (text.size() > k_max_vdf_bytes) return std::unexpected(std::string("the file is too large"));
    Lexer lex(text);
    std::vector<VdfNode> top;
    if (auto r = parse_entries(lex, top, 0, false); !r) return std::unexpected(r.error());
    return top;
}

}  // namespace korvane::games
