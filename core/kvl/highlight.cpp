#include "kvl/highlight.h"

#include <algorithm>
#include <array>

#include "kvl/panel_lines.h"
#include "kvl/unicode.h"
#include "kvl/words.h"

namespace korvane::kvl {
namespace {

using C = TokenClass;

void add(std::vector<ColourSpan>& spans, std::size_t start, std::size_t end, TokenClass c) {
    if (end > start) spans.push_back({start, end, c});
}

// The first white-space character at or after `from`, else the text's length.
std::size_t next_blank(std::string_view text, std::size_t from) {
    while (from < text.size()) {
        const Utf8Char ch = utf8_char_at(text, from);
        if (is_white_space(ch.code)) return from;
        from = ch.end;
    }
    return text.size();
}

std::size_t skip_blanks(std::string_view text, std::size_t from) {
    while (from < text.size()) {
        const Utf8Char ch = utf8_char_at(text, from);
        if (!is_white_space(ch.code)) return from;
        from = ch.end;
    }
    return text.size();
}


template <std::size_t N>
bool one_of(std::string_view word, const std::array<std::string_view, N>& words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

constexpr std::array<std::string_view, 4> heading_words = {"panel", "paint", "screen", "instead"};
constexpr std::array<std::string_view, 2> remark_words = {"about", "module"};
constexpr std::array<std::string_view, 3> naming_words = {"let", "remember", "state"};
constexpr std::array<std::string_view, 8> canvas_words = {"dot", "line", "box", "ring", "arc", "text", "path", "here"};

struct LinePass {
    std::vector<ColourSpan>& spans;
    DeclaredNames& declared;

    void sentence_line(std::string_view rest, std::size_t at) {
        std::size_t close = rest.rfind('"');
        const std::size_t end = close == 0 ? rest.size() : close + 1;
        colour_sentence(rest.substr(0, end), at, spans, declared);
        const std::string_view after = rest.substr(end);
        const std::size_t when = after.find("when");
        if (when == std::string_view::npos) {
            add(spans, at + end, at + rest.size(), C::Operator);
            return;
        }
        add(spans, at + end, at + end + when, C::Operator);
        add(spans, at + end + when, at + end + when + 4, C::Keyword);
        colour_formula(after.substr(when + 4), at + end + when + 4, spans, declared);
    }

    void naming_line(std::string_view rest, std::size_t at, std::size_t word_end) {
        const std::size_t equals = rest.find('=', word_end);
        if (equals == std::string_view::npos) {
            add(spans, at, at + rest.size(), C::Unknown);
            return;
        }
        const std::string_view word = rest.substr(0, word_end);
        add(spans, at, at + word_end, C::Keyword);
        add(spans, at + word_end, at + equals, C::Channel);
        add(spans, at + equals, at + equals + 1, C::Operator);
        if (word == "state") {
            add(spans, at + equals + 1, at + rest.size(), C::Number);
        } else {
            colour_formula(rest.substr(equals + 1), at + equals + 1, spans, declared);
        }
        const std::string name(trim_unicode(rest.substr(word_end, equals - word_end)));
        if (!name.empty() && std::find(declared.begin(), declared.end(), name) == declared.end()) {
            declared.push_back(name);
        }
    }

    void canvas_line(std::string_view rest, std::size_t at, std::size_t word_end) {
        add(spans, at, at + word_end, C::Keyword);
        const std::string_view r = rest.substr(word_end);
        const std::size_t base = at + word_end;
        auto [before_colour, colour] = split_colour_suffix(r);
        std::optional<std::size_t> colour_at;
        if (colour) colour_at = before_colour.size();
        std::string_view arguments = before_colour;
        std::optional<std::size_t> when_at;
        if (const auto when = split_when_suffix(before_colour)) {
            when_at = when->first.size();
            arguments = when->first;
        }
        if (!colour) {
            auto [before, late_colour] = split_colour_suffix(arguments);
            if (late_colour) {
                colour_at = before.size();
                arguments = before;
            }
        }
        const std::size_t open = arguments.find('"');
        if (open == std::string_view::npos) {
            colour_formula(arguments, base, spans, declared);
        } else {
            const std::size_t close = arguments.find('"', open + 1);
            const std::size_t end = close == std::string_view::npos ? arguments.size() : close + 1;
            colour_formula(arguments.substr(0, open), base, spans, declared);
            colour_sentence(arguments.substr(open, end - open), base + open, spans, declared);
            colour_formula(arguments.substr(end), base + end, spans, declared);
        }
        const std::size_t colour_pos = colour_at.value_or(r.size());
        const std::size_t when_pos = when_at.value_or(r.size());
        auto colour_suffix = [&] {
            const std::size_t end = when_pos > colour_pos ? when_pos : r.size();
            add(spans, base + colour_pos, base + colour_pos + 3, C::Keyword);
            add(spans, base + colour_pos + 3, base + end, C::Channel);
        };
        auto when_suffix = [&] {
            const std::size_t end = colour_pos > when_pos ? colour_pos : r.size();
            add(spans, base + when_pos, base + when_pos + 5, C::Keyword);
            colour_formula(r.substr(when_pos + 5, end - when_pos - 5), base + when_pos + 5, spans, declared);
        };
        if (colour_at && when_at && *when_at < *colour_at) {
            when_suffix();
            colour_suffix();
        } else {
            if (colour_at) colour_suffix();
            if (when_at) when_suffix();
        }
    }

    void row_line(std::string_view rest, std::size_t at) {
        const auto parts = split_at_assignment(rest);
        if (!parts) {
            add(spans, at, at + rest.size(), C::Unknown);
            return;
        }
        const std::string_view label = parts->first;
        const std::size_t equals = label.size();
        std::optional<std::pair<std::size_t, std::size_t>> unit;
        if (const std::size_t open = label.find('('); open != std::string_view::npos) {
            if (const std::size_t close = label.find(')', open + 1); close != std::string_view::npos) {
                unit = std::pair{open, close + 1};
            }
        }
        std::optional<std::size_t> range;
        if (const std::size_t dots = label.find(".."); dots != std::string_view::npos) {
            std::size_t start = dots;
            while (start > 0) {
                const Utf8Char ch = utf8_char_before(label, start);
                if (is_white_space(ch.code)) break;
                start = ch.start;
            }
            range = start;
        }
        std::size_t text_end = label.size();
        if (unit) text_end = std::min(text_end, unit->first);
        if (range) text_end = std::min(text_end, *range);
        std::size_t text_start = skip_blanks(label, 0);
        if (text_start < label.size() && label[text_start] == '~') {
            add(spans, at + text_start, at + text_start + 1, C::Keyword);
            ++text_start;
        } else {
            text_start = 0;
        }
        add(spans, at + text_start, at + text_end, C::Operator);
        auto append_part = [&](std::size_t start, std::size_t end, TokenClass c) {
            if (!spans.empty() && at + start < spans.back().end) return;
            add(spans, at + start, at + end, c);
        };
        if (unit && range && *range < unit->first) {
            append_part(*range, label.size(), C::Number);
            append_part(unit->first, unit->second, C::Punctuation);
        } else {
            if (unit) append_part(unit->first, unit->second, C::Punctuation);
            if (range) append_part(*range, label.size(), C::Number);
        }
        add(spans, at + equals, at + equals + 1, C::Punctuation);
        colour_formula(parts->second, at + equals + 1, spans, declared);
    }

    void line(std::string_view text, std::size_t offset) {
        const std::size_t first = skip_blanks(text, 0);
        if (first == text.size()) return;
        const std::string_view rest = text.substr(first);
        const std::size_t at = offset + first;
        if (rest.front() == '"') return sentence_line(rest, at);
        if (rest.front() == '#') return add(spans, at, at + rest.size(), C::Punctuation);
        const std::size_t word_end = next_blank(rest, 0);
        const std::string_view word = rest.substr(0, word_end);
        if (one_of(word, heading_words)) {
            add(spans, at, at + word_end, C::Keyword);
            add(spans, at + word_end, at + rest.size(), C::Channel);
        } else if (word == "columns") {
            add(spans, at, at + word_end, C::Keyword);
            add(spans, at + word_end, at + rest.size(), C::Number);
        } else if (one_of(word, remark_words)) {
            add(spans, at, at + word_end, C::Keyword);
            add(spans, at + word_end, at + rest.size(), C::Punctuation);
        } else if (one_of(word, naming_words)) {
            naming_line(rest, at, word_end);
        } else if (one_of(word, canvas_words)) {
            canvas_line(rest, at, word_end);
        } else {
            row_line(rest, at);
        }
    }
};

}  // namespace

void colour_formula(std::string_view formula, std::size_t offset, std::vector<ColourSpan>& spans,
                    const DeclaredNames& declared) {
    for (const ClassedRange& r : line_tokens(formula)) {
        TokenClass c = r.token_class;
        if (c == C::Unknown) {
            const std::string_view text = formula.substr(r.start, r.end - r.start);
            if (std::find(declared.begin(), declared.end(), text) != declared.end()) c = C::Channel;
        }
        add(spans, offset + r.start, offset + r.end, c);
    }
}

void colour_sentence(std::string_view sentence, std::size_t offset, std::vector<ColourSpan>& spans,
                     const DeclaredNames& declared) {
    std::size_t at = 0;
    while (true) {
        const std::size_t open = sentence.find('{', at);
        if (open == std::string_view::npos) break;
        const std::size_t close = sentence.find('}', open + 1);
        if (close == std::string_view::npos) break;
        add(spans, offset + at, offset + open + 1, C::Punctuation);
        colour_formula(sentence.substr(open + 1, close - open - 1), offset + open + 1, spans, declared);
        add(spans, offset + close, offset + close + 1, C::Punctuation);
        at = close + 1;
    }
    add(spans, offset + at, offset + sentence.size(), C::Punctuation);
}

std::vector<ColourSpan> colour_document(std::string_view text) {
    std::vector<ColourSpan> spans;
    DeclaredNames declared;
    LinePass pass{spans, declared};
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        pass.line(line, start);
        start = end + 1;
    }
    return spans;
}

std::vector<CompletionCandidate> completion_candidates(std::string_view text, std::optional<std::size_t> cursor) {
    std::vector<CompletionCandidate> out;
    if (!cursor) return out;
    const auto word = word_at_cursor(text, *cursor);
    if (!word) return out;
    const std::string_view prefix = text.substr(word->first, std::min(*cursor, text.size()) - word->first);
    for (const ChannelWord& c : channel_words()) {
        if (c.name.starts_with(prefix)) out.push_back({c.name, c.description});
    }
    for (const FunctionWord& f : function_words()) {
        if (f.name.starts_with(prefix)) out.push_back({f.name, f.description});
    }
    if (out.size() == 1 && out.front().name == prefix) out.clear();
    return out;
}

}  // namespace korvane::kvl
