#include "kvl/panel_lines.h"

#include <algorithm>
#include <tuple>

#include <fmt/format.h>

#include "kvl/compile.h"
#include "kvl/unicode.h"

namespace korvane::kvl {
namespace {

constexpr std::string_view no_name = "this row has no name — write `Something = a formula`";

// Every start of `marker` outside double quotes; the last one, or npos.
std::size_t last_outside_quotes(std::string_view text, std::string_view marker) {
    std::size_t found = std::string_view::npos;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && text.substr(i, marker.size()) == marker) found = i;
    }
    return found;
}

std::expected<std::string, std::string> substituted(std::string_view text, const LineContext& c) {
    auto out = c.lets->substitute(text, *c.budget);
    if (!out) return std::unexpected(std::string(out.error()));
    return std::move(*out);
}

// The condition after `when`, its lets put in and compiled; the message "when: …" otherwise.
std::expected<std::string, std::string> read_condition(std::string_view text, const LineContext& c) {
    auto condition = substituted(trim_unicode(text), c);
    if (!condition) return condition;
    if (auto compiled = compile_formula(*condition, c.slot_names); !compiled) {
        return std::unexpected(fmt::format("when: {}", formula_error_plain_text(compiled.error())));
    }
    return condition;
}

struct Range {
    float low;
    float high;
};

}  // namespace

std::optional<std::pair<std::string_view, std::string_view>> split_at_assignment(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') continue;
        const bool after_operator = i > 0 && std::string_view("<=>!").find(text[i - 1]) != std::string_view::npos;
        const bool doubled = i + 1 < text.size() && text[i + 1] == '=';
        if (!after_operator && !doubled) return std::pair{text.substr(0, i), text.substr(i + 1)};
    }
    return std::nullopt;
}

std::pair<std::string_view, std::optional<ColourWord>> split_colour_suffix(std::string_view text) {
    const std::size_t at = last_outside_quotes(text, " in ");
    if (at == std::string_view::npos) return {text, std::nullopt};
    if (const auto colour = find_colour_word(trim_unicode(text.substr(at + 4)))) return {text.substr(0, at), colour};
    return {text, std::nullopt};
}

std::optional<std::pair<std::string_view, std::string_view>> split_when_suffix(std::string_view text) {
    const std::size_t at = last_outside_quotes(text, " when ");
    if (at == std::string_view::npos) return std::nullopt;
    return std::pair{text.substr(0, at), text.substr(at + 6)};
}

std::expected<std::vector<SentencePiece>, std::string> read_sentence_text(std::string_view words, const LetTable& lets,
                                                                          std::span<const std::string> slot_names,
                                                                          std::size_t& budget) {
    auto pieces = parse_sentence(words);
    if (!pieces) return pieces;
    for (SentencePiece& piece : *pieces) {
        if (!piece.hole) continue;
        auto text = lets.substitute(piece.text, budget);
        if (!text) return std::unexpected(std::string(text.error()));
        piece.text = std::move(*text);
        if (auto compiled = compile_formula(piece.text, slot_names); !compiled) {
            return std::unexpected(fmt::format("{{{}}}: {}", piece.text, formula_error_plain_text(compiled.error())));
        }
    }
    return pieces;
}

std::expected<std::vector<std::string>, std::string_view> split_mark_numbers(std::string_view text,
                                                                            const LetTable& lets, std::size_t& budget) {
    std::vector<std::string> numbers;
    bool quoted = false;
    int depth = 0;
    std::size_t start = 0;
    std::string_view refused;
    auto take = [&](std::size_t end) -> bool {
        const std::string_view piece = trim_unicode(text.substr(start, end - start));
        if (piece.empty()) return true;
        auto number = lets.substitute(piece, budget);
        if (!number) {
            refused = number.error();
            return false;
        }
        numbers.push_back(std::move(*number));
        return true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0) {
            if (!take(i)) return std::unexpected(refused);
            start = i + 1;
        }
    }
    if (!take(text.size())) return std::unexpected(refused);
    return numbers;
}

std::expected<PanelLine, std::string> read_row(std::string_view line, const LineContext& c) {
    const auto parts = split_at_assignment(line);
    if (!parts) return std::unexpected(std::string(no_name));
    PanelLine row;
    row.line = c.line;
    std::string_view label = trim_unicode(parts->first);
    if (label.empty()) return std::unexpected(std::string(no_name));
    if (label.starts_with('~')) {
        label = trim_unicode(label.substr(1));
        if (label.empty()) return std::unexpected(std::string(no_name));
        row.kind = PanelLineKind::LapLine;
    }
    std::optional<Range> range;
    std::size_t space = std::string_view::npos;
    for (std::size_t i = 0; i < label.size();) {
        const Utf8Char ch = utf8_char_at(label, i);
        if (is_white_space(ch.code)) space = i;
        i = ch.end;
    }
    if (space != std::string_view::npos) {
        const Utf8Char blank = utf8_char_at(label, space);
        const std::string_view word = label.substr(blank.end);
        if (const auto dots = word.find(".."); dots != std::string_view::npos) {
            const auto low = read_statement_number(trim_unicode(word.substr(0, dots)));
            const auto high = read_statement_number(trim_unicode(word.substr(dots + 2)));
            if (!low || !high || !(*low < *high)) {
                return std::unexpected(fmt::format("`{}` is not a range like `0..100`", word));
            }
            range = Range{*low, *high};
            label = trim_unicode(label.substr(0, space));
        }
    }
    if (label.empty()) return std::unexpected(std::string(no_name));
    if (label.ends_with(')')) {
        if (const auto open = label.rfind('(', label.size() - 1); open != std::string_view::npos) {
            row.unit = std::string(trim_unicode(label.substr(open + 1, label.size() - open - 2)));
            label = trim_unicode(label.substr(0, open));
            if (label.empty()) return std::unexpected(std::string(no_name));
        }
    }
    row.label = std::string(label);
    if (range) {
        row.low = range->low;
        row.high = range->high;
        if (row.kind == PanelLineKind::Number) row.kind = PanelLineKind::Bar;
    }
    auto formula = substituted(trim_unicode(parts->second), c);
    if (!formula) return std::unexpected(std::move(formula.error()));
    if (formula->empty()) return std::unexpected(fmt::format("`{}` has nothing after the `=`", row.label));
    auto compiled = compile_formula(*formula, c.slot_names);
    if (!compiled) return std::unexpected(fmt::format("{}: {}", row.label, formula_error_plain_text(compiled.error())));
    if (row.kind == PanelLineKind::LapLine) {
        if (holds_action(*compiled)) {
            return std::unexpected(fmt::format(
                "`{}` is a line over the whole lap, and `print`, `warn`, `alert` and `title` only say anything about "
                "now. Take the ~ off, or move the action to a row of its own.",
                row.label));
        }
        for (const SlotDeclaration& slot : c.slots) {
            if (replace_whole_word(*formula, slot.name, "x") != *formula) {
                return std::unexpected(fmt::format(
                    "`{}` is a line over the whole lap and `{}` is something kept right now — there is no value of it "
                    "anywhere else on the lap. Take the ~ off and it is a number.",
                    row.label, slot.name));
            }
        }
    }
    row.formula = std::move(*formula);
    return row;
}

std::expected<PanelLine, std::string> read_sentence(std::string_view line, const LineContext& c) {
    const auto close = line.rfind('"');
    if (close == 0 || close == std::string_view::npos) {
        return std::unexpected(std::string("this sentence never closes — put a `\"` on the end of it"));
    }
    PanelLine sentence;
    sentence.kind = PanelLineKind::Sentence;
    sentence.line = c.line;
    const std::string_view after = trim_unicode(line.substr(close + 1));
    if (!after.empty()) {
        const std::string_view condition = after.starts_with("when") ? trim_unicode(after.substr(4)) : std::string_view{};
        if (condition.empty()) {
            return std::unexpected(fmt::format(
                "`{}` is after the sentence. The only thing that goes there is `when a formula`", after));
        }
        auto read = read_condition(condition, c);
        if (!read) return std::unexpected(std::move(read.error()));
        sentence.condition = std::move(*read);
    }
    auto pieces = read_sentence_text(line.substr(1, close - 1), *c.lets, c.slot_names, *c.budget);
    if (!pieces) return std::unexpected(std::move(pieces.error()));
    sentence.pieces = std::move(*pieces);
    return sentence;
}

std::expected<PanelLine, std::string> read_mark(MarkWord word, std::string_view rest, const LineContext& c) {
    const MarkUsage& usage = mark_words()[static_cast<std::size_t>(word)];
    if (c.panel == nullptr || c.panel->kind != PanelKind::Canvas) {
        return std::unexpected(fmt::format(
            "`{}` is a thing you draw — it goes in a `paint SOMETHING` panel, not a `panel SOMETHING`. Write `{}`",
            usage.word, usage.usage));
    }
    if (word == MarkWord::Here) {
        const bool has_path = std::ranges::any_of(c.panel->lines, [](const PanelLine& l) {
            return l.kind == PanelLineKind::Mark && l.mark == static_cast<std::uint8_t>(MarkWord::Path);
        });
        if (!has_path) {
            return std::unexpected(std::string(
                "`here` puts a point on the map a `path` drew, and there is no `path` above it on this canvas. Write "
                "`path x, y` first."));
        }
    }
    PanelLine mark;
    mark.kind = PanelLineKind::Mark;
    mark.mark = static_cast<std::uint8_t>(word);
    mark.line = c.line;
    auto [t1, colour] = split_colour_suffix(rest);
    std::string_view t2 = t1;
    if (const auto when = split_when_suffix(t1)) {
        auto condition = read_condition(when->second, c);
        if (!condition) return std::unexpected(std::move(condition.error()));
        mark.condition = std::move(*condition);
        t2 = when->first;
    }
    if (!colour) std::tie(t2, colour) = split_colour_suffix(t2);
    mark.colour = colour;
    std::string_view numbers_text = t2;
    if (word == MarkWord::Text) {
        const auto open = t2.find('"');
        if (open == std::string_view::npos) return std::unexpected(fmt::format("`{}` — the words are missing", usage.usage));
        const auto close = t2.rfind('"');
        if (close == open) return std::unexpected(std::string("this text never closes — put a `\"` on the end of it"));
        auto pieces = read_sentence_text(t2.substr(open + 1, close - open - 1), *c.lets, c.slot_names, *c.budget);
        if (!pieces) return std::unexpected(std::move(pieces.error()));
        mark.pieces = std::move(*pieces);
        numbers_text = t2.substr(0, open);
    }
    auto numbers = split_mark_numbers(numbers_text, *c.lets, *c.budget);
    if (!numbers) return std::unexpected(std::string(numbers.error()));
    if (numbers->size() < usage.least || numbers->size() > usage.most) {
        const std::string more = usage.least != usage.most ? fmt::format(" or {}", usage.most) : std::string();
        return std::unexpected(fmt::format("`{}` takes {} numbers{}, and was given {}", usage.usage, usage.least, more,
                                           numbers->size()));
    }
    for (const std::string& number : *numbers) {
        if (auto compiled = compile_formula(number, c.slot_names); !compiled) {
            return std::unexpected(fmt::format("{}: {}", number, formula_error_plain_text(compiled.error())));
        }
    }
    mark.numbers = std::move(*numbers);
    return mark;
}

}  // namespace korvane::kvl
