#include "kvl/document.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "kvl/compile.h"
#include "kvl/panel_lines.h"
#include "kvl/unicode.h"

namespace korvane::kvl {
namespace {

constexpr std::array<MarkUsage, 8> marks{{
    {"dot", "dot x, y  (or dot x, y, size)", 2, 3},
    {"line", "line x, y, x, y", 4, 4},
    {"box", "box x, y, width, height", 4, 4},
    {"ring", "ring x, y, radius", 3, 3},
    {"arc", "arc x, y, radius, from, to", 5, 5},
    {"text", "text x, y \"what to write\"", 2, 2},
    {"path", "path across, along", 2, 2},
    {"here", "here across, along  (or here across, along, size)", 2, 3},
}};

constexpr std::array<std::string_view, 26> function_names{
    "abs",  "sin",   "cos",   "tan",   "log",   "exp",   "min",   "max",    "sqrt",    "asin",    "acos",   "atan",  "ceil",
    "sign", "lerp",  "best",  "last",  "atan2", "log10", "floor", "round",  "hypot",   "clamp",   "lowest", "highest",
    "average"};

constexpr std::array<std::string_view, 11> statement_words{"let",   "when",   "panel",  "paint",   "about",   "state",
                                                           "screen", "module", "instead", "columns", "remember"};

bool word_boundary_before(std::string_view text, std::size_t at) {
    return at == 0 || !is_word_char(utf8_char_before(text, at).code);
}

bool word_boundary_after(std::string_view text, std::size_t at) {
    return at >= text.size() || !is_word_char(utf8_char_at(text, at).code);
}

// Which bytes a let may be put in at: outside double quotes, or inside a quoted text's holes.
std::vector<bool> substitutable_bytes(std::string_view text) {
    std::vector<bool> open(text.size(), true);
    bool quoted = false;
    bool hole = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
            hole = false;
            open[i] = false;
            continue;
        }
        if (quoted) {
            if (!hole && c == '{') {
                hole = true;
                open[i] = false;
                continue;
            }
            if (hole && c == '}') hole = false;
            open[i] = hole;
        }
    }
    return open;
}

using Regions = std::vector<std::pair<std::size_t, std::size_t>>;

// `inserted` (may be null) receives where each replacement landed in the result.
std::string replace_words(std::string_view text, std::string_view word, std::string_view replacement,
                          const std::vector<bool>* open, Regions* inserted = nullptr) {
    if (word.empty()) return std::string(text);
    std::string out;
    std::size_t from = 0;
    std::size_t at = text.find(word);
    while (at != std::string_view::npos) {
        const std::size_t end = at + word.size();
        const bool whole = word_boundary_before(text, at) && word_boundary_after(text, end);
        if (whole && (open == nullptr || (*open)[at])) {
            out.append(text.substr(from, at - from));
            if (inserted != nullptr) inserted->emplace_back(out.size(), out.size() + replacement.size());
            out.append(replacement);
            from = end;
        }
        at = text.find(word, whole ? end : at + 1);
    }
    out.append(text.substr(from));
    return out;
}

// A number past a float's range, as the correctly rounded conversion gives it: infinity when
// it is too large, zero when too small, with its sign.
float out_of_range_float(std::string_view text) {
    const bool negative = text.starts_with('-');
    double wide = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), wide);
    bool huge = false;
    if (ec == std::errc{}) {
        huge = std::abs(wide) > 1.0;
    } else {
        const bool negative_exponent = text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
        const auto first_digit = text.find_first_of("123456789");
        huge = !negative_exponent && first_digit < std::min(text.find('.'), text.size());
    }
    const float magnitude = huge ? std::numeric_limits<float>::infinity() : 0.0f;
    return negative ? -magnitude : magnitude;
}

}  // namespace

std::span<const MarkUsage, 8> mark_words() { return marks; }

std::string replace_whole_word(std::string_view text, std::string_view word, std::string_view replacement) {
    return replace_words(text, word, replacement, nullptr);
}

void LetTable::define(std::string name, std::string text) {
    if (const auto it = by_name_.find(name); it != by_name_.end()) {
        if (--length_counts_[name.size()] == 0) length_counts_.erase(name.size());
        by_name_.erase(it);
    }
    remove_named_entries(lets_, name);
    by_name_.emplace(name, Entry{next_order_++, text});
    ++length_counts_[name.size()];
    lets_.push_back({std::move(name), std::move(text)});
}

// Adds every let whose name stands as a whole word in the text at a start from `from` to `to`
// (inclusive) and comes after `after` in the order lets are put in.
void LetTable::collect(std::string_view text, std::size_t from, std::size_t to, const Key* after,
                       std::map<Key, const std::string*>& found) const {
    for (const auto& [length, count] : length_counts_) {
        if (length == 0 || length > text.size() || (after != nullptr && length > after->length)) continue;
        const std::size_t last = std::min(to, text.size() - length);
        for (std::size_t i = from; i <= last; ++i) {
            if (!word_boundary_before(text, i) || !word_boundary_after(text, i + length)) continue;
            const auto it = by_name_.find(text.substr(i, length));
            if (it == by_name_.end()) continue;
            const Key key{length, it->second.order};
            if (after == nullptr || *after < key) found.emplace(key, &it->first);
        }
    }
}

std::expected<std::string, std::string_view> LetTable::substitute(std::string_view text, std::size_t& budget) const {
    std::string out(text);
    const std::size_t cap = std::min(budget, max_substituted_bytes);
    const std::size_t longest = length_counts_.empty() ? 0 : length_counts_.begin()->first;
    // Each look through the text is charged as its length for every name length tried. One
    // line may spend a part of the document's allowance, so a costly line is refused alone.
    std::size_t allowance = std::min(work_left_, max_line_substitution_work);
    const auto spend = [&](std::size_t bytes) {
        const std::size_t cost = bytes * std::max<std::size_t>(length_counts_.size(), 1);
        const bool within = cost <= allowance;
        const std::size_t spent = within ? cost : allowance;
        allowance -= spent;
        work_left_ -= spent;
        return within;
    };
    // The lets still to try, in order. A let only ever adds text where it was put in, so after
    // each one only the spots it touched can hold a name that was not there before.
    std::map<Key, const std::string*> pending;
    if (!out.empty()) {
        if (!spend(out.size())) return std::unexpected(too_much_work_message);
        collect(out, 0, out.size(), nullptr, pending);
    }
    while (!pending.empty()) {
        const auto [key, name] = *pending.begin();
        pending.erase(pending.begin());
        if (!spend(out.size())) return std::unexpected(too_much_work_message);
        const Entry& let = by_name_.find(*name)->second;
        const std::vector<bool> open = substitutable_bytes(out);
        Regions inserted;
        out = replace_words(out, *name, "(" + let.text + ")", &open, &inserted);
        if (out.size() > cap) return std::unexpected(too_long_message);
        for (const auto& [start, end] : inserted) {
            const std::size_t from = start > longest ? start - longest : 0;
            if (!spend(end - from)) return std::unexpected(too_much_work_message);
            collect(out, from, end, &key, pending);
        }
    }
    if (out.size() > cap) return std::unexpected(too_long_message);
    budget -= out.size();
    return out;
}

std::optional<std::string> substitute_lets(std::string_view text, std::span<const LetDefinition> lets,
                                           std::size_t& budget) {
    LetTable table;
    for (const LetDefinition& let : lets) table.define(let.name, let.text);
    auto out = table.substitute(text, budget);
    if (!out) return std::nullopt;
    return std::move(*out);
}

std::string substitute_lets(std::string_view text, std::span<const LetDefinition> lets) {
    std::size_t unlimited = static_cast<std::size_t>(-1);
    auto out = substitute_lets(text, lets, unlimited);
    return out ? std::move(*out) : std::string(text);
}

std::optional<std::string> name_clash_message(std::string_view name, std::span<const LetDefinition>,
                                              std::span<const SlotDeclaration> slots) {
    std::string_view kind;
    if (find_channel(name)) {
        kind = "a channel";
    } else if (std::ranges::find(function_names, name) != function_names.end()) {
        kind = "a function";
    } else if (find_action(name) != nullptr) {
        kind = "an action";
    } else if (std::ranges::find(statement_words, name) != statement_words.end()) {
        kind = "a word this format uses";
    } else if (std::ranges::find(slots, name, &SlotDeclaration::name) != slots.end()) {
        kind = "a slot";
    } else {
        return std::nullopt;
    }
    return fmt::format("`{}` is already {} — pick another name", name, kind);
}

void remove_named_entries(std::vector<LetDefinition>& lets, std::string_view name) {
    std::erase_if(lets, [&](const LetDefinition& l) { return l.name == name; });
}

std::vector<std::string_view> document_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        if (nl == std::string_view::npos) {
            lines.push_back(text);
            break;
        }
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(nl + 1);
    }
    return lines;
}

std::vector<std::string> instead_line_to_screen(std::string_view text) {
    std::vector<std::string> out;
    for (std::string_view line : document_lines(text)) {
        const std::string_view rest = trim_unicode(line);
        const std::size_t indent = rest.empty() ? line.size() : static_cast<std::size_t>(rest.data() - line.data());
        const std::string_view body = line.substr(indent);
        if (!body.starts_with("instead")) {
            out.emplace_back(line);
            continue;
        }
        std::string_view after = trim_unicode(body.substr(7));
        if (after.size() > 1 && after.starts_with("of")) after = trim_unicode(after.substr(2));
        out.push_back(fmt::format("{}screen {}", line.substr(0, indent), after));
    }
    return out;
}

std::optional<float> read_statement_number(std::string_view text) {
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-') || text.starts_with('+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ptr != text.data() + text.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) return out_of_range_float(text);
    if (ec != std::errc{}) return std::nullopt;
    return value;
}

}  // namespace korvane::kvl
